#include "ui/text/FontMatch.h"

#include <fontconfig/fontconfig.h>

#include <memory>

#include "ui/Exceptions.h"
#include "ui/text/FamilyAliases.h"

namespace text {

namespace {

struct PatternDeleter {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

struct ConfigDeleter {
  void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};

// Loaded on the first request and released at exit, so that leak checkers
// see the process clean up after itself.
FcConfig* Config() {
  static const std::unique_ptr<FcConfig, ConfigDeleter> config(FcInitLoadConfigAndFonts());
  if (!config) throw Exception("The font configuration (fontconfig) could not be loaded.");
  return config.get();
}

Pattern RequestPattern(const FontSpec& spec) {
  Pattern pattern(FcPatternCreate());
  const std::string family(SubstituteFamily(spec.name));
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern.get(), FC_WEIGHT, spec.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern.get(), FC_SLANT, spec.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  return pattern;
}

}  // namespace

FontFile MatchFontFile(const FontSpec& spec) {
  FcConfig* config = Config();
  Pattern request = RequestPattern(spec);
  // The configuration's substitutions are what map e.g. Arial to its
  // metric-compatible replacement.
  FcConfigSubstitute(config, request.get(), FcMatchPattern);
  FcDefaultSubstitute(request.get());
  FcResult result = FcResultNoMatch;
  Pattern match(FcFontMatch(config, request.get(), &result));
  FcChar8* file = nullptr;
  if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) {
    throw Exception("No font could be found for \"" + spec.name + "\"; no fonts seem to be installed.");
  }
  FontFile found{reinterpret_cast<const char*>(file), 0};
  FcPatternGetInteger(match.get(), FC_INDEX, 0, &found.index);
  return found;
}

}  // namespace text
