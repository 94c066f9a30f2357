// The bounding shape of a window as the X server holds it: Wine turns a
// layered window's colour key into one.
#pragma once

#include <string>
#include <vector>

namespace winetest {

class ShapeProbe {
 public:
  // Reads the shape of `window` on the display, once.
  ShapeProbe(const std::string& displayName, unsigned long window);

  // Whether the window has a shape at all (rather than being a rectangle).
  bool Shaped() const { return shaped_; }
  // Whether the window point (x, y) is inside the shape.
  bool Contains(int x, int y) const;

 private:
  struct Box {
    int x, y, width, height;
  };
  bool shaped_ = false;
  std::vector<Box> boxes_;
};

}  // namespace winetest
