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
  if (area.IsEmpty()) return;
  // Row by row through both buffers: a tick draws every glyph of the time.
  const auto stride = static_cast<std::size_t>(target.Width());
  for (int y = area.Top; y < area.Bottom; ++y) {
    std::uint32_t* out = target.Data() + static_cast<std::size_t>(y) * stride + area.Left;
    const std::uint8_t* in = glyph.coverage.data() +
                             static_cast<std::size_t>(y - top) * static_cast<std::size_t>(glyph.width) +
                             static_cast<std::size_t>(area.Left - left);
    for (int x = area.Left; x < area.Right; ++x, ++out, ++in) {
      if (*in != 0) *out = BlendCoverage(*out, color, *in);
    }
  }
}

}  // namespace text
