// Fonts: one resolved font at one size, ready to measure and draw single
// lines of text in any script, and the cache that hands them out. Each
// system has its own text engine behind this (FreeType with HarfBuzz and
// fontconfig on Linux, GDI on Windows); which one is chosen by the build.
//
// The text layer belongs to the thread that runs the windows, the only one
// that measures or draws text, so nothing in it is locked.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "base/PixelBuffer.h"
#include "ui/text/FontRequest.h"
#include "ui/text/GlyphCell.h"

namespace text {

struct TextExtent {
  int width = 0;
  int height = 0;
};

// Immutable to its users once created, so one instance is shared by every
// control that asks for the same font.
class ResolvedFont {
 public:
  virtual ~ResolvedFont() = default;

  // The text is shaped, each character the font lacks is taken from a
  // fallback font, and right-to-left letters are laid out as one line of a
  // left-to-right paragraph. Control characters take no room and show
  // nothing. The width is the sum of the advances; the height is the line
  // height.
  virtual TextExtent Measure(std::string_view utf8) const = 0;
  virtual int LineHeight() const = 0;
  virtual int Ascent() const = 0;
  virtual int AverageCharWidth() const = 0;
  // The glyphs of one line, in the order they are drawn, into `cells` (its
  // storage reused).
  virtual void Cells(std::string_view utf8, std::vector<GlyphCell>& cells) const = 0;

  // Draws one line of UTF-8 text with its line box's top-left at (x, y),
  // blending greyscale antialiased coverage in `color` over the pixels
  // already in the target, only inside `clip`. `underlinedChar` (counted in
  // characters, not bytes) gets an underline of its own width, as keyboard
  // mnemonics show. A `background` promises that every pixel inside `clip`
  // shows that colour, so that glyphs drawn there before may be copied.
  virtual void Draw(base::PixelBuffer& target, int x, int y, std::string_view utf8, TColor color,
                    const TRect& clip, std::optional<std::size_t> underlinedChar = std::nullopt,
                    std::optional<TColor> background = std::nullopt) const = 0;
};

// The font for `request`, resolved and loaded on the first request and
// shared by every later one. Throws Exception with a message for the user when no font at all
// can be found or the chosen one cannot be used at the requested size.
std::shared_ptr<const ResolvedFont> GetFont(const FontRequest& request);

// The text engine's own: opens the font that GetFont caches.
std::unique_ptr<const ResolvedFont> OpenFont(const FontRequest& request);

// Lets go of what finding fonts needed (a font database, say) until the next
// new font needs it: a program whose fonts are chosen keeps none of it.
void ReleaseFontLookup();

}  // namespace text
