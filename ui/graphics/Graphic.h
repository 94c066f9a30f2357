// Graphics: pictures of some kind, read from the data a stored description
// holds for them, that draw themselves at their own size.
#pragma once

#include <cstddef>
#include <span>

#include "ui/core/Canvas.h"

class TGraphic {
 public:
  virtual ~TGraphic() = default;

  virtual int Width() const = 0;
  virtual int Height() const = 0;
  // Drawn with its transparent colour left out, so that what is beneath shows there.
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool transparent) {
    if (transparent == transparent_) return;
    transparent_ = transparent;
    Changed();
  }

  // Reads the graphic's own part of a picture block, the part after its kind's name.
  virtual void ReadData(std::span<const std::byte> data) = 0;
  // Draws with its top-left corner at (x, y), unscaled.
  virtual void Draw(core::Canvas& canvas, int x, int y) = 0;

 protected:
  // The picture or its transparency changed: anything derived from them is stale.
  virtual void Changed() {}

 private:
  bool transparent_ = false;
};
