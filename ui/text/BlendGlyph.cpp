#include "ui/text/BlendGlyph.h"

namespace text {

void BlendGlyph(base::PixelBuffer& target, const Glyph& glyph, int left, int top, TColor color,
                const TRect& clip) {
  ForEachGlyphRow(target, glyph, left, top, clip,
                  [&](std::uint32_t* out, std::size_t first, std::size_t count) {
                    const std::uint8_t* in = glyph.coverage.data() + first;
                    for (std::size_t i = 0; i < count; ++i) {
                      if (in[i] != 0) out[i] = BlendCoverage(out[i], color, in[i]);
                    }
                  });
}

}  // namespace text
