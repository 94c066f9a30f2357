// Paints antialiased coverage over what a bitmap already shows.
#pragma once

#include "ui/core/Bitmap.h"
#include "ui/text/Glyph.h"

namespace text {

// Mixes `color` into `background` in proportion to coverage (0..255): full
// coverage gives exactly `color`, none leaves the background as it was.
TColor BlendCoverage(TColor background, TColor color, unsigned coverage);

// Blends the glyph with its top-left coverage pixel at (left, top), touching
// only pixels inside both `clip` and the bitmap.
void BlendGlyph(core::Bitmap& target, const Glyph& glyph, int left, int top, TColor color, const TRect& clip);

}  // namespace text
