// Paints antialiased coverage over what a bitmap already shows.
#pragma once

#include "base/PixelBuffer.h"
#include "ui/text/Glyph.h"

namespace text {

// Mixes `color` into `background` in proportion to coverage (0..255): full
// coverage gives exactly `color`, none leaves the background as it was.
// Inline: it runs for every edge pixel of every glyph drawn.
inline TColor BlendCoverage(TColor background, TColor color, unsigned coverage) {
  if (coverage >= 255) return color;
  const unsigned rest = 255 - coverage;
  // Red and blue mix side by side, one in each 16-bit half of a word: each
  // half reaches at most 255 * 255 + 127, so neither carries into the other.
  constexpr unsigned kRedBlue = 0xFF00FF;
  const unsigned redBlue = (color & kRedBlue) * coverage + (background & kRedBlue) * rest + 0x7F007F;
  const unsigned green = ((color >> 8) & 0xFF) * coverage + ((background >> 8) & 0xFF) * rest + 0x7F;
  // x / 255 without a division: (x + 1 + (x >> 8)) >> 8, exact for every x
  // up to 255 * 255 + 127, in both halves at once.
  const unsigned mixedRedBlue = ((redBlue + 0x010001 + ((redBlue >> 8) & kRedBlue)) >> 8) & kRedBlue;
  const unsigned mixedGreen = (green + 1 + (green >> 8)) >> 8;
  return mixedRedBlue | mixedGreen << 8;
}

// Visits each row of the glyph's box, placed with its top-left pixel at
// (left, top), that lies inside both `clip` and the bitmap: the row's first
// pixel in the target, the index of its first glyph pixel, and how many.
template <typename Visit>
void ForEachGlyphRow(base::PixelBuffer& target, const Glyph& glyph, int left, int top, const TRect& clip,
                     Visit&& visit) {
  const TRect area =
      TRect::FromSize(left, top, glyph.width, glyph.height).Intersect(clip).Intersect(target.Bounds());
  if (area.IsEmpty()) return;
  const auto stride = static_cast<std::size_t>(target.Width());
  for (int y = area.Top; y < area.Bottom; ++y) {
    visit(target.Data() + static_cast<std::size_t>(y) * stride + area.Left,
          static_cast<std::size_t>(y - top) * static_cast<std::size_t>(glyph.width) +
              static_cast<std::size_t>(area.Left - left),
          static_cast<std::size_t>(area.Width()));
  }
}

// Blends the glyph with its top-left coverage pixel at (left, top), touching
// only pixels inside both `clip` and the bitmap.
void BlendGlyph(base::PixelBuffer& target, const Glyph& glyph, int left, int top, TColor color,
                const TRect& clip);

}  // namespace text
