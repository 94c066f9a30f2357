// Text shaping with HarfBuzz for one face: which glyphs a run of text
// becomes and where they go, so that letters that combine or reorder (as in
// Tamil or Arabic) come out right.
#pragma once

#include <bitset>
#include <cstddef>
#include <optional>
#include <string_view>

#include "ui/text/freetype/GlyphCache.h"
#include "ui/text/freetype/HarfBuzz.h"

namespace text {

class Shaper {
 public:
  // Advances come from the hinted glyphs in `glyphs`, which must outlive the
  // shaper: shaped Latin text then measures exactly as the sum of its hinted
  // glyphs, the widths the clock's layouts were made with.
  explicit Shaper(const GlyphCache& glyphs);
  ~Shaper();
  Shaper(const Shaper&) = delete;
  Shaper& operator=(const Shaper&) = delete;

  // Replaces the contents of `buffer` with the shaped glyphs of the run
  // text[start, start + length), the rest of the text serving as context, in
  // the order they stand on the screen from left to right. The direction
  // comes from the caller's bidirectional levels, never from the run's own
  // letters: digits after an Arabic word still read left to right.
  // Glyph clusters are byte offsets into `text`; positions are 26.6 pixels.
  void Shape(const HarfBuzz& hb, hb_buffer_t* buffer, std::string_view text, std::size_t start,
             std::size_t length, bool rightToLeft) const;

  // Whether shaping would leave this left-to-right run as it is: each
  // character printable ASCII, drawn by its own glyph at that glyph's
  // advance, because no lookup of a feature that shaping such a run turns on
  // can start at any of those glyphs. A clock's digits then need no
  // shaping, and HarfBuzz is not even loaded.
  bool LeavesAsIs(std::string_view run) const;

 private:
  // The printable ASCII characters at whose glyphs no lookup can start.
  std::bitset<128> UntouchedCharacters() const;
  // Made when a text first needs shaping.
  hb_font_t* Font(const HarfBuzz& hb) const;

  const GlyphCache& glyphs_;
  mutable hb_font_t* font_ = nullptr;
  mutable std::optional<std::bitset<128>> untouched_;  // worked out on first use
};

}  // namespace text
