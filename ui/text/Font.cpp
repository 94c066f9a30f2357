#include "ui/text/Font.h"

#include "ui/text/BlendGlyph.h"
#include "ui/text/GlyphCache.h"
#include "ui/text/Utf8.h"

namespace text {

Font::Font(std::shared_ptr<FreeTypeLibrary> library, const FontFile& file, int height)
    : glyphs_(std::make_unique<const GlyphCache>(std::make_unique<Face>(std::move(library), file, height))) {}

Font::~Font() = default;

template <typename Visit>
void Font::ForEachGlyph(std::string_view utf8, Visit&& visit) const {
  int penX = 0;
  std::size_t charIndex = 0;
  for (std::size_t pos = 0; pos < utf8.size(); ++charIndex) {
    const Glyph& glyph = glyphs_->Find(NextCodePoint(utf8, pos));
    visit(glyph, penX, charIndex);
    penX += glyph.advance;
  }
}

TextExtent Font::Measure(std::string_view utf8) const {
  int width = 0;
  ForEachGlyph(utf8, [&](const Glyph& glyph, int, std::size_t) { width += glyph.advance; });
  return {width, LineHeight()};
}

int Font::LineHeight() const { return glyphs_->Metrics().lineHeight; }

int Font::Ascent() const { return glyphs_->Metrics().ascent; }

int Font::AverageCharWidth() const { return glyphs_->Metrics().averageCharWidth; }

void Font::Draw(core::Bitmap& target, int x, int y, std::string_view utf8, TColor color, const TRect& clip,
                std::optional<std::size_t> underlinedChar) const {
  const FaceMetrics& metrics = glyphs_->Metrics();
  const int baseline = y + metrics.ascent;
  ForEachGlyph(utf8, [&](const Glyph& glyph, int penX, std::size_t charIndex) {
    BlendGlyph(target, glyph, x + penX + glyph.left, baseline - glyph.top, color, clip);
    if (charIndex == underlinedChar) {
      const TRect line =
          TRect::FromSize(x + penX, y + metrics.underlineTop, glyph.advance, metrics.underlineThickness);
      target.FillRect(line.Intersect(clip), color);
    }
  });
}

}  // namespace text
