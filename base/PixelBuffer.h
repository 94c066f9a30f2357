// A 32-bit pixel buffer (0x00RRGGBB) that windows paint into.
#pragma once

#include <cstdint>
#include <vector>

#include "base/Color.h"
#include "base/Geometry.h"

namespace base {

class PixelBuffer {
 public:
  PixelBuffer() = default;
  PixelBuffer(int width, int height, TColor fill = clWhite);

  int Width() const { return width_; }
  int Height() const { return height_; }
  TRect Bounds() const { return {0, 0, width_, height_}; }
  TColor Pixel(int x, int y) const { return pixels_[Index(x, y)]; }
  void SetPixel(int x, int y, TColor color) { pixels_[Index(x, y)] = color; }
  const std::uint32_t* Data() const { return pixels_.data(); }
  std::uint32_t* Data() { return pixels_.data(); }

  // Fills the part of rect that lies inside the bitmap.
  void FillRect(const TRect& rect, TColor color);
  // Keeps the pixels that both sizes share; new pixels take the fill colour.
  void Resize(int width, int height, TColor fill = clWhite);

  // A copy of the pixels of `area` (inside the bitmap), row after row, and
  // the smallest rectangle around the pixels that differ from such a copy.
  void CopyArea(const TRect& area, std::vector<TColor>& copy) const;
  TRect ChangedSince(const TRect& area, const std::vector<TColor>& copy) const;

 private:
  std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * width_ + x; }

  int width_ = 0, height_ = 0;
  std::vector<std::uint32_t> pixels_;
};

}  // namespace base
