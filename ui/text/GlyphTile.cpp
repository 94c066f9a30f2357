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
  const TRect area =
      TRect::FromSize(left, top, glyph.width, glyph.height).Intersect(clip).Intersect(target.Bounds());
  if (area.IsEmpty()) return;
  const auto stride = static_cast<std::size_t>(target.Width());
  for (int y = area.Top; y < area.Bottom; ++y) {
    const auto row = static_cast<std::size_t>(y - top) * static_cast<std::size_t>(glyph.width);
    std::copy_n(tile.pixels.data() + row + (area.Left - left), area.Width(),
                target.Data() + static_cast<std::size_t>(y) * stride + area.Left);
  }
}

}  // namespace text
