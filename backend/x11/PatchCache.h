// Small patches of pixels the server already holds, each in a pixmap of its
// own. A clock shows the same few digits over and over: once a digit's pixels
// have been sent, showing them again anywhere takes a copy request of 28
// bytes instead of four bytes a pixel.
#pragma once

#include <cstdint>
#include <vector>

#include "backend/Backend.h"
#include "backend/x11/XHeaders.h"

namespace backend {

class PatchCache {
 public:
  // A digit and its neighbours are a few hundred pixels; larger areas are
  // first paints and exposures, which seldom come back the same.
  static constexpr int kMaxPixels = 2048;
  // The patches of a minute's ticks, with room for the rarer ones. At most
  // 256 KiB of pixmaps and as much here, mostly far less.
  static constexpr std::size_t kCapacity = 32;

  static bool Fits(const Rect& area) { return area.width * area.height <= kMaxPixels; }
  // The pixmap that holds exactly the pixels of `area`, or None. A patch
  // found counts as used now.
  Pixmap Find(const PixelView& pixels, const Rect& area);
  // Remembers that `pixmap` holds the pixels of `area` (which Fits). When
  // that takes the place of the patch used longest ago, returns that patch's
  // pixmap for the caller to free; otherwise None.
  Pixmap Add(const PixelView& pixels, const Rect& area, Pixmap pixmap);

 private:
  struct Patch {
    int width = 0, height = 0;
    std::uint64_t hash = 0;
    std::vector<std::uint32_t> pixels;
    Pixmap pixmap = None;
    std::uint64_t used = 0;
  };

  std::vector<Patch> patches_;
  std::uint64_t now_ = 0;
};

}  // namespace backend
