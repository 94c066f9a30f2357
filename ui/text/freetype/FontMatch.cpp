#include "ui/text/freetype/FontMatch.h"

#include <fontconfig/fontconfig.h>

#include <memory>
#include <mutex>

#include "base/Exceptions.h"
#include "ui/text/freetype/FamilyAliases.h"

namespace text {

namespace {

struct PatternDeleter {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

struct ConfigDeleter {
  void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
using Configuration = std::shared_ptr<FcConfig>;

std::mutex configMutex;
Configuration loadedConfig;  // released at exit, so that leak checkers see the process clean up

// Loaded on the first request after start-up or a release.
Configuration Config() {
  std::lock_guard lock(configMutex);
  if (!loadedConfig) {
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (config == nullptr) throw Exception("The font configuration (fontconfig) could not be loaded.");
    loadedConfig = Configuration(config, ConfigDeleter());
  }
  return loadedConfig;
}

struct FontSetDeleter {
  void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};

Pattern StylePattern(bool bold, bool italic) {
  Pattern pattern(FcPatternCreate());
  FcPatternAddInteger(pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern.get(), FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  return pattern;
}

Pattern RequestPattern(const FontRequest& request) {
  Pattern pattern = StylePattern(request.bold, request.italic);
  const std::string family(SubstituteFamily(request.name));
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  return pattern;
}

bool HasChar(FcPattern* font, char32_t codePoint) {
  FcCharSet* chars = nullptr;
  return FcPatternGetCharSet(font, FC_CHARSET, 0, &chars) == FcResultMatch &&
         FcCharSetHasChar(chars, codePoint);
}

FontFile FileOf(FcPattern* font) {
  FcChar8* file = nullptr;
  FcPatternGetString(font, FC_FILE, 0, &file);
  FontFile found{file != nullptr ? reinterpret_cast<const char*>(file) : "", 0};
  FcPatternGetInteger(font, FC_INDEX, 0, &found.index);
  return found;
}

}  // namespace

FontFile MatchFontFile(const FontRequest& request) {
  const Configuration held = Config();
  FcConfig* config = held.get();
  Pattern pattern = RequestPattern(request);
  // The configuration's substitutions are what map e.g. Arial to its
  // metric-compatible replacement.
  FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  Pattern match(FcFontMatch(config, pattern.get(), &result));
  FcChar8* file = nullptr;
  if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) {
    throw Exception("No font could be found for \"" + request.name + "\"; no fonts seem to be installed.");
  }
  return FileOf(match.get());
}

std::optional<FontFile> MatchFallbackFile(char32_t codePoint, bool bold, bool italic) {
  const Configuration held = Config();
  FcConfig* config = held.get();
  Pattern request = StylePattern(bold, italic);
  FcCharSet* wanted = FcCharSetCreate();
  FcCharSetAddChar(wanted, codePoint);
  FcPatternAddCharSet(request.get(), FC_CHARSET, wanted);
  FcCharSetDestroy(wanted);
  FcConfigSubstitute(config, request.get(), FcMatchPattern);
  FcDefaultSubstitute(request.get());
  // The ranking puts fonts that have the character first, but a font that
  // lacks it can still lead when nothing has it, so each one is checked.
  FcResult result = FcResultNoMatch;
  const std::unique_ptr<FcFontSet, FontSetDeleter> ranked(
      FcFontSort(config, request.get(), FcFalse, nullptr, &result));
  if (!ranked) return std::nullopt;
  for (int i = 0; i < ranked->nfont; ++i) {
    if (HasChar(ranked->fonts[i], codePoint)) {
      FontFile found = FileOf(ranked->fonts[i]);
      if (!found.path.empty()) return found;
    }
  }
  return std::nullopt;
}

void ReleaseFontLookup() {
  std::lock_guard lock(configMutex);
  loadedConfig.reset();
}

}  // namespace text
