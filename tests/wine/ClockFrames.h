// The clock window as the clock draws it with a given time in its label,
// made under Wine by the clock_frames program, for the tests to compare
// with the screen and with the window's shape.
#pragma once

#include <string>
#include <vector>

namespace winetest {

struct ClockFrame {
  int width = 0, height = 0;
  // A character a pixel, row after row: '#' pure red, '.' white (the
  // colour key), '+' any other colour.
  std::string pixels;

  bool Red(int x, int y) const { return Kind(x, y) == '#'; }
  bool Keyed(int x, int y) const { return Kind(x, y) == '.'; }

 private:
  char Kind(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// The frames for each of `times` in turn; empty when the program failed.
std::vector<ClockFrame> DrawClockFrames(const std::vector<std::string>& times,
                                        const std::string& displayName);

}  // namespace winetest
