#include "ui/text/BlendGlyph.h"

namespace text {

void BlendGlyph(base::PixelBuffer& target, const Glyph& glyph, int left, int top, TColor color,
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
