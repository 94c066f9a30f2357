// A font drawn by GDI: laid out by Uniscribe, the characters it lacks taken
// from other installed fonts, rendered with greyscale antialiasing.
#pragma once

#include <string>

#include "ui/text/Glyph.h"
#include "ui/text/ResolvedFont.h"
#include "ui/text/gdi/FaceChooser.h"
#include "ui/text/gdi/LineLayout.h"

namespace text {

class GdiFont final : public ResolvedFont {
 public:
  // Throws Exception when the request names no size or GDI cannot make the font.
  explicit GdiFont(const FontRequest& request);

  // The advances are Uniscribe's whole-pixel advances, which have no
  // kerning, so that a Latin string measures the same as its pieces.
  TextExtent Measure(std::string_view utf8) const override;
  int LineHeight() const override;
  int Ascent() const override;
  int AverageCharWidth() const override;
  // Each glyph's cell is its advance with the room Draw gives a line's ink.
  void Cells(std::string_view utf8, std::vector<GlyphCell>& cells) const override;
  // GDI renders the whole line at once, so it is blended whatever the background.
  void Draw(base::PixelBuffer& target, int x, int y, std::string_view utf8, TColor color, const TRect& clip,
            std::optional<std::size_t> underlinedChar = std::nullopt,
            std::optional<TColor> background = std::nullopt) const override;

 private:
  // The text laid out without its control characters. The last text is
  // kept, so that measuring a text and then drawing it, as a label does,
  // lays it out once.
  const LineLayout& LaidOut(std::string_view utf8) const;
  // Glyphs may reach past their advances and the line box (italics, the
  // taller letters of a fallback font): a line height of room on each side.
  int InkMargin() const { return LineHeight(); }
  // Renders the runs white on black and blends that over `visible`.
  void Blend(base::PixelBuffer& target, int x, int y, const TRect& visible, TColor color) const;

  mutable FaceChooser faces_;
  int underlineTop_ = 0;  // from the top of the line box
  int underlineThickness_ = 1;
  // Starts as the empty text, whose layout the empty one is.
  mutable std::optional<std::string> lastText_{std::in_place};
  mutable LineLayout layout_;
  mutable Glyph rendered_;  // the coverage of the last line drawn; its buffer is reused
};

}  // namespace text
