// What the GDI engine's tests draw and look at: a line drawn on a plain
// background with room around it, and where the ink went.
#pragma once

#include <string_view>

#include "base/PixelBuffer.h"
#include "ui/text/ResolvedFont.h"

namespace text {

constexpr TColor kPaper = RgbColor(10, 120, 240);
constexpr TColor kInk = RgbColor(200, 30, 60);
// Room around the line, for glyphs that reach past their advances.
constexpr int kRoom = 24;

// The line drawn with its line box at (kRoom, kRoom).
inline base::PixelBuffer Picture(const ResolvedFont& font, std::string_view text,
                                 std::optional<std::size_t> underlinedChar = std::nullopt) {
  base::PixelBuffer bitmap(font.Measure(text).width + 2 * kRoom, font.LineHeight() + 2 * kRoom, kPaper);
  font.Draw(bitmap, kRoom, kRoom, text, kInk, bitmap.Bounds(), underlinedChar);
  return bitmap;
}

// The smallest rectangle around every pixel that is not `paper`.
inline TRect InkBounds(const base::PixelBuffer& bitmap, TColor paper = kPaper) {
  TRect bounds;
  for (int y = 0; y < bitmap.Height(); ++y) {
    for (int x = 0; x < bitmap.Width(); ++x) {
      if (bitmap.Pixel(x, y) != paper) bounds = bounds.Union(TRect::FromSize(x, y, 1, 1));
    }
  }
  return bounds;
}

inline int InkCount(const base::PixelBuffer& bitmap, TColor paper = kPaper) {
  int ink = 0;
  for (int y = 0; y < bitmap.Height(); ++y) {
    for (int x = 0; x < bitmap.Width(); ++x) ink += bitmap.Pixel(x, y) != paper;
  }
  return ink;
}

inline bool SamePixels(const base::PixelBuffer& a, const base::PixelBuffer& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 0; x < a.Width(); ++x) {
      if (a.Pixel(x, y) != b.Pixel(x, y)) return false;
    }
  }
  return true;
}

}  // namespace text
