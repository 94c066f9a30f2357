// Fonts: one resolved font at one size, ready to measure and draw single
// lines of text in any script, and the process-wide cache that hands them out.
#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/PixelBuffer.h"
#include "ui/text/BidiLevels.h"
#include "ui/text/FontMatch.h"
#include "ui/text/FontRequest.h"
#include "ui/text/FreeTypeLibrary.h"

struct hb_buffer_t;

namespace text {

class FaceChooser;
class GlyphCache;
struct Typeface;

struct TextExtent {
  int width = 0;
  int height = 0;
};

// Immutable to its users once created, so one instance is shared by every
// control that asks for the same font; its caches are locked inside.
class ResolvedFont {
 public:
  // `height` follows FontRequest::height. Throws Exception when the file cannot
  // be used at that size.
  ResolvedFont(std::shared_ptr<FreeTypeLibrary> library, const FontFile& file, int height);
  ~ResolvedFont();

  // The text is shaped (HarfBuzz) and each character the font lacks is taken
  // from a fallback font. Right-to-left letters are laid out as one line of
  // a left-to-right paragraph by the bidirectional algorithm. Control
  // characters take no room and show nothing. The width is the sum of the shaped advances, which
  // are the hinted advances without kerning, so that a Latin string measures
  // the same as its pieces laid side by side; the height is the line height.
  // Once the glyphs of a text have been seen, measuring and drawing it again
  // allocate nothing.
  TextExtent Measure(std::string_view utf8) const;
  int LineHeight() const;
  int Ascent() const;
  int AverageCharWidth() const;
  // Whether every character has a glyph here or in a fallback font, so that
  // the text draws without missing-glyph boxes.
  bool CanShow(std::string_view utf8) const;

  // Draws one line of UTF-8 text with its line box's top-left at (x, y),
  // blending the antialiased coverage over the pixels already in the target,
  // only inside `clip`. `underlinedChar` (counted in characters, not bytes)
  // gets an underline of its own width, as keyboard mnemonics show.
  void Draw(base::PixelBuffer& target, int x, int y, std::string_view utf8, TColor color, const TRect& clip,
            std::optional<std::size_t> underlinedChar = std::nullopt) const;

 private:
  struct BufferDeleter {
    void operator()(hb_buffer_t* buffer) const;
  };

  // A glyph of a shaped text with its pen position, offsets and advance in
  // 26.6 pixels and the byte offset of its character.
  struct PlacedGlyph {
    const GlyphCache* glyphs;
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
  // does, shapes it once. The caller holds the lock.
  const Layout& LaidOut(std::string_view utf8) const;
  // Splits the text into runs wherever the typeface or the level changes.
  void SplitRuns(std::string_view utf8) const;

  std::unique_ptr<FaceChooser> faces_;
  std::unique_ptr<hb_buffer_t, BufferDeleter> buffer_;
  // Starts as the empty text's layout, which it is.
  mutable Layout last_;
  // Kept from one layout to the next, so that laying out allocates only
  // while texts grow.
  mutable BidiLevels levels_;
  mutable std::vector<Run> runs_;
  mutable std::mutex mutex_;  // guards everything above
};

// The font for `request`, resolved through fontconfig and loaded on the first
// request and shared by every later one. Safe to call from any thread.
// Throws Exception with a message for the user when no font at all can be
// found or the chosen file cannot be used at the requested size.
std::shared_ptr<const ResolvedFont> GetFont(const FontRequest& request);

}  // namespace text
