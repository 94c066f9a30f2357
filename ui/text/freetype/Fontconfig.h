// Fontconfig, loaded by name while fonts are chosen and closed once they
// are: it and the expat it brings are needed only for the choice, and
// their pages are then returned (bench/README.md measures them).
#pragma once

#include <fontconfig/fontconfig.h>

namespace text {

// The functions the font match calls: each is named once here, as the
// field of Fontconfig and the symbol it is loaded from.
#define CLOCK_FONTCONFIG_FUNCTIONS(X)                             \
  X(CharSetAddChar, FcCharSetAddChar)                             \
  X(CharSetCreate, FcCharSetCreate)                               \
  X(CharSetDestroy, FcCharSetDestroy)                             \
  X(CharSetHasChar, FcCharSetHasChar)                             \
  X(ConfigBuildFonts, FcConfigBuildFonts)                         \
  X(ConfigCreate, FcConfigCreate)                                 \
  X(ConfigDestroy, FcConfigDestroy)                               \
  X(ConfigGetFonts, FcConfigGetFonts)                             \
  X(ConfigParseAndLoadFromMemory, FcConfigParseAndLoadFromMemory) \
  X(ConfigSubstitute, FcConfigSubstitute)                         \
  X(DefaultSubstitute, FcDefaultSubstitute)                       \
  X(Fini, FcFini)                                                 \
  X(FontMatch, FcFontMatch)                                       \
  X(FontSetAdd, FcFontSetAdd)                                     \
  X(FontSetCreate, FcFontSetCreate)                               \
  X(FontSetDestroy, FcFontSetDestroy)                             \
  X(FontSetMatch, FcFontSetMatch)                                 \
  X(FontSort, FcFontSort)                                         \
  X(InitLoadConfigAndFonts, FcInitLoadConfigAndFonts)             \
  X(PatternAddCharSet, FcPatternAddCharSet)                       \
  X(PatternAddInteger, FcPatternAddInteger)                       \
  X(PatternAddString, FcPatternAddString)                         \
  X(PatternCreate, FcPatternCreate)                               \
  X(PatternDestroy, FcPatternDestroy)                             \
  X(PatternGetBool, FcPatternGetBool)                             \
  X(PatternGetCharSet, FcPatternGetCharSet)                       \
  X(PatternGetInteger, FcPatternGetInteger)                       \
  X(PatternGetString, FcPatternGetString)                         \
  X(PatternReference, FcPatternReference)

struct Fontconfig {
#define CLOCK_FONTCONFIG_FIELD(field, function) decltype(&function) field;
  CLOCK_FONTCONFIG_FUNCTIONS(CLOCK_FONTCONFIG_FIELD)
#undef CLOCK_FONTCONFIG_FIELD
};

// The library, loaded on the first call after start-up or a release. Throws
// Exception when it cannot be loaded: no font could be chosen without it.
const Fontconfig& Fc();

// Frees fontconfig's own state and closes the library, once nothing it made
// is held any more.
void ReleaseFontconfig();

}  // namespace text
