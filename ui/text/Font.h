// Fonts: one resolved face at one size, ready to measure and draw single
// lines of text, and the process-wide cache that hands them out.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>

#include "ui/core/Bitmap.h"
#include "ui/text/FontMatch.h"
#include "ui/text/FontSpec.h"
#include "ui/text/FreeTypeLibrary.h"

namespace text {

class GlyphCache;
struct Glyph;

struct TextExtent {
  int width = 0;
  int height = 0;
};

// Immutable once created, so one instance is shared by every control that
// asks for the same font.
class Font {
 public:
  // `height` follows FontSpec::height. Throws Exception when the file cannot
  // be used at that size.
  Font(std::shared_ptr<FreeTypeLibrary> library, const FontFile& file, int height);
  ~Font();

  // The width is the sum of the hinted advances, without kerning, so that a
  // string measures the same as its pieces laid side by side; the height is
  // the line height.
  TextExtent Measure(std::string_view utf8) const;
  int LineHeight() const;
  int Ascent() const;
  int AverageCharWidth() const;

  // Draws one line of UTF-8 text with its line box's top-left at (x, y),
  // blending the antialiased coverage over the pixels already in the target,
  // only inside `clip`. `underlinedChar` (counted in characters, not bytes)
  // gets an underline of its own width, as keyboard mnemonics show.
  void Draw(core::Bitmap& target, int x, int y, std::string_view utf8, TColor color, const TRect& clip,
            std::optional<std::size_t> underlinedChar = std::nullopt) const;

 private:
  // Lays the text out glyph by glyph; text shaping would replace this step.
  template <typename Visit>
  void ForEachGlyph(std::string_view utf8, Visit&& visit) const;

  std::unique_ptr<const GlyphCache> glyphs_;
};

// The font for `spec`, resolved through fontconfig and loaded on the first
// request and shared by every later one. Safe to call from any thread.
// Throws Exception with a message for the user when no font at all can be
// found or the chosen file cannot be used at the requested size.
std::shared_ptr<const Font> GetFont(const FontSpec& spec);

}  // namespace text
