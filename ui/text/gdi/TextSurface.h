// The memory DC that the GDI engine measures text on and renders it into:
// a 32-bit top-down DIB section, drawn white on black so that any one colour
// channel of a pixel is the text's coverage there.
#pragma once

#include <cstdint>

#include "ui/text/gdi/GdiHandles.h"

namespace text {

class TextSurface {
 public:
  // The one surface of the program.
  static TextSurface& Shared();

  TextSurface();
  TextSurface(const TextSurface&) = delete;
  TextSurface& operator=(const TextSurface&) = delete;
  ~TextSurface();

  HDC Dc() const { return dc_.get(); }

  // Makes the bitmap at least `width` by `height`, growing it only when a
  // larger line comes, and clears that area to black. Throws Exception when
  // the system refuses the bitmap.
  void Prepare(int width, int height);
  // The coverage (0..255) at a pixel of the prepared area, once what was
  // drawn has been flushed.
  std::uint8_t Coverage(int x, int y) const {
    return static_cast<std::uint8_t>(pixels_[static_cast<std::size_t>(y) * width_ + x] >> 8);
  }

 private:
  DcHandle dc_;
  BitmapHandle bitmap_;
  HGDIOBJ original_ = nullptr;  // the DC's own bitmap, put back before it goes
  std::uint32_t* pixels_ = nullptr;
  int width_ = 0, height_ = 0;
};

}  // namespace text
