#include "ui/text/BlendGlyph.h"

namespace text {

TColor BlendCoverage(TColor background, TColor color, unsigned coverage) {
  if (coverage >= 255) return color;
  TColor mixed = 0;
  for (unsigned shift = 0; shift <= 16; shift += 8) {
    const unsigned front = (color >> shift) & 0xFF;
    const unsigned back = (background >> shift) & 0xFF;
    mixed |= ((front * coverage + back * (255 - coverage) + 127) / 255) << shift;
  }
  return mixed;
}

void BlendGlyph(core::Bitmap& target, const Glyph& glyph, int left, int top, TColor color,
                const TRect& clip) {
  const TRect area =
      TRect::FromSize(left, top, glyph.width, glyph.height).Intersect(clip).Intersect(target.Bounds());
  for (int y = area.Top; y < area.Bottom; ++y) {
    for (int x = area.Left; x < area.Right; ++x) {
      const unsigned coverage = glyph.Coverage(x - left, y - top);
      if (coverage != 0) target.SetPixel(x, y, BlendCoverage(target.Pixel(x, y), color, coverage));
    }
  }
}

}  // namespace text
