#include "ui/text/GlyphTile.h"

#include <algorithm>

#include "ui/text/BlendGlyph.h"

namespace text {

void PrepareTile(GlyphTile& tile, const Glyph& glyph, TColor color, TColor background) {
  if (tile.ready && tile.color == color && tile.background == background) return;
  tile.pixels.resize(glyph.coverage.size());
  std::ranges::transform(glyph.coverage, tile.pixels.begin(),
                         [&](std::uint8_t coverage) { return BlendCoverage(background, color, coverage); });
  tile.color = color;
  tile.background = background;
  tile.ready = true;
}

void CopyTile(base::PixelBuffer& target, const GlyphTile& tile, const Glyph& glyph, int left, int top,
              const TRect& clip) {
  ForEachGlyphRow(target, glyph, left, top, clip,
                  [&](std::uint32_t* out, std::size_t first, std::size_t count) {
                    std::copy_n(tile.pixels.data() + first, count, out);
                  });
}

}  // namespace text
