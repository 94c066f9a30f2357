// A font drawn by FreeType: shaped by HarfBuzz, its fallback fonts found by
// fontconfig, right-to-left text ordered by FriBidi.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/text/ResolvedFont.h"
#include "ui/text/freetype/BidiLevels.h"
#include "ui/text/freetype/FontMatch.h"
#include "ui/text/freetype/FreeTypeLibrary.h"
#include "ui/text/freetype/GlyphCache.h"

struct hb_buffer_t;

namespace text {

class FaceChooser;
struct Typeface;

class FreeTypeFont final : public ResolvedFont {
 public:
  // `height` follows FontRequest::height. Throws Exception when the file cannot
  // be used at that size.
  FreeTypeFont(std::shared_ptr<FreeTypeLibrary> library, const FontFile& file, int height);
  ~FreeTypeFont() override;

  // The advances are the hinted advances without kerning, so that a Latin
  // string measures the same as its pieces laid side by side. Once the
  // glyphs of a text have been seen, measuring and drawing it again allocate
  // nothing.
  TextExtent Measure(std::string_view utf8) const override;
  void Cells(std::string_view utf8, std::vector<GlyphCell>& cells) const override;
  int LineHeight() const override;
  int Ascent() const override;
  int AverageCharWidth() const override;
  void Draw(base::PixelBuffer& target, int x, int y, std::string_view utf8, TColor color, const TRect& clip,
            std::optional<std::size_t> underlinedChar = std::nullopt,
            std::optional<TColor> background = std::nullopt) const override;

  // Whether every character has a glyph here or in a fallback font, so that
  // the text draws without missing-glyph boxes.
  bool CanShow(std::string_view utf8) const;

 private:
  struct BufferDeleter {
    void operator()(hb_buffer_t* buffer) const;
  };

  // A glyph of a shaped text with its pen position, offsets and advance in
  // 26.6 pixels and the byte offset of its character.
  struct PlacedGlyph {
    GlyphCache::Entry* glyph;
    unsigned index;
    int pen, xOffset, yOffset, xAdvance;
    unsigned cluster;
  };
  struct Layout {
    std::string text;
    std::vector<PlacedGlyph> glyphs;
    int advance = 0;  // the pen position after the last glyph
  };

  // Characters text[start, end) drawn from one typeface in one direction.
  struct Run {
    std::size_t start, end;
    const Typeface* face;
    BidiLevel level;
  };

  // The text shaped run by run, the runs in their visual order. The last
  // text is kept, so that measuring a text and then drawing it, as a label
  // does, shapes it once.
  const Layout& LaidOut(std::string_view utf8) const;
  // Lays the run out glyph for character, at the glyphs' advances from
  // `pen` on: for runs that shaping leaves as they are, and for every run
  // when HarfBuzz cannot be loaded.
  void PlacePlainly(const Run& run, std::string_view utf8, int& pen) const;
  // Splits the text into runs wherever the typeface or the level changes.
  void SplitRuns(std::string_view utf8) const;

  std::unique_ptr<FaceChooser> faces_;
  mutable std::unique_ptr<hb_buffer_t, BufferDeleter> buffer_;
  // Starts as the empty text's layout, which it is.
  mutable Layout last_;
  // Kept from one layout to the next, so that laying out allocates only
  // while texts grow.
  mutable BidiLevels levels_;
  mutable std::vector<Run> runs_;
};

}  // namespace text
