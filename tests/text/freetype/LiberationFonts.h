// The measured sizes in these tests belong to the Liberation fonts; without
// them the tests are skipped rather than failed.
#pragma once

#include <string>
#include <string_view>

#include "ui/text/freetype/FontMatch.h"
#include "ui/text/freetype/FreeTypeFont.h"

namespace text {

inline bool LiberationSansInstalled() {
  return MatchFontFile({"Liberation Sans", -12}).path.find("LiberationSans-") != std::string::npos;
}

// Whether the FreeType engine draws every character of the text with a real
// glyph, from the font or a fallback.
inline bool CanShow(const ResolvedFont& font, std::string_view utf8) {
  return dynamic_cast<const FreeTypeFont&>(font).CanShow(utf8);
}

#define SKIP_WITHOUT_LIBERATION_SANS() \
  if (!::text::LiberationSansInstalled()) GTEST_SKIP() << "the Liberation Sans fonts are not installed"

}  // namespace text
