// One font file opened at a font's size, ready to shape and draw with: the
// font that was asked for, or a fallback for characters it lacks.
#pragma once

#include <memory>

#include "ui/text/freetype/GlyphCache.h"
#include "ui/text/freetype/Shaper.h"

namespace text {

struct Typeface {
  // Throws Exception when the file cannot be used at that size.
  Typeface(std::shared_ptr<FreeTypeLibrary> library, const FontFile& file, int height)
      : glyphs(std::make_unique<Face>(std::move(library), file, height)), shaper(glyphs) {}
  Typeface(const Typeface&) = delete;
  Typeface& operator=(const Typeface&) = delete;

  bool Has(char32_t codePoint) const { return glyphs.GetFace().GlyphIndex(codePoint) != 0; }

  GlyphCache glyphs;
  Shaper shaper;  // refers to glyphs
};

}  // namespace text
