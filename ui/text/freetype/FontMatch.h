// Finds the font file that fontconfig chooses for a requested font.
#pragma once

#include <optional>
#include <string>

#include "ui/text/FontRequest.h"

namespace text {

struct FontFile {
  std::string path;
  int index = 0;  // the face inside a font collection file
};

// Asks fontconfig for the single best match of the family (after the alias
// table), weight and slant. Only that pattern is matched; the installed fonts
// are never listed. A family that is installed, or whose metric-compatible
// replacement is, is found among the default font directories without
// fontconfig's configuration files, unless the user has a configuration of
// their own; any other family is left to the whole configuration, read on
// the first such call. Throws Exception when the system has no usable font
// at all.
FontFile MatchFontFile(const FontRequest& request);

// The font file that fontconfig ranks first among the installed fonts that
// have a glyph for `codePoint`, preferring the given weight and slant; none
// when no installed font has one.
std::optional<FontFile> MatchFallbackFile(char32_t codePoint, bool bold, bool italic);

}  // namespace text
