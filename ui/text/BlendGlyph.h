// Paints antialiased coverage over what a bitmap already shows.
#pragma once

#include "ui/core/Bitmap.h"
#include "ui/text/Glyph.h"

namespace text {

// Mixes `color` into `background` in proportion to coverage (0..255): full
// coverage gives exactly `color`, none leaves the background as it was.
// Inline: it runs for every edge pixel of every glyph drawn.
inline TColor BlendCoverage(TColor background, TColor color, unsigned coverage) {
  if (coverage >= 255) return color;
  const unsigned rest = 255 - coverage;
  TColor mixed = 0;
  for (unsigned shift = 0; shift <= 16; shift += 8) {
    const unsigned front = (color >> shift) & 0xFF;
    const unsigned back = (background >> shift) & 0xFF;
    mixed |= ((front * coverage + back * rest + 127) / 255) << shift;
  }
  return mixed;
}

// Blends the glyph with its top-left coverage pixel at (left, top), touching
// only pixels inside both `clip` and the bitmap.
void BlendGlyph(core::Bitmap& target, const Glyph& glyph, int left, int top, TColor color, const TRect& clip);

}  // namespace text
