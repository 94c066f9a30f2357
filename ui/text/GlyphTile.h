// A glyph already blended over one background colour, so that drawing it on
// that background again copies rows instead of blending every pixel: a
// clock redraws the same few digits on the same colour every second.
#pragma once

#include <vector>

#include "base/PixelBuffer.h"
#include "ui/text/Glyph.h"

namespace text {

struct GlyphTile {
  TColor color = 0;
  TColor background = 0;
  bool ready = false;
  std::vector<TColor> pixels;  // the glyph's box, row by row
};

// Makes `tile` the glyph in `color` over `background`, unless it already is.
void PrepareTile(GlyphTile& tile, const Glyph& glyph, TColor color, TColor background);

// Copies the tile with its top-left pixel at (left, top), inside `clip` and
// the bitmap. The same pixels as blending the glyph there, when every pixel
// it covers shows the tile's background.
void CopyTile(base::PixelBuffer& target, const GlyphTile& tile, const Glyph& glyph, int left, int top,
              const TRect& clip);

}  // namespace text
