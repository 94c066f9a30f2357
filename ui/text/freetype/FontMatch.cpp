#include "ui/text/freetype/FontMatch.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/AsciiCase.h"
#include "base/Exceptions.h"
#include "ui/text/freetype/DefaultFontDirectories.h"
#include "ui/text/freetype/FamilyAliases.h"
#include "ui/text/freetype/Fontconfig.h"

namespace text {

namespace {

struct PatternDeleter {
  void operator()(FcPattern* pattern) const { Fc().PatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

struct ConfigDeleter {
  void operator()(FcConfig* config) const { Fc().ConfigDestroy(config); }
};
using Configuration = std::shared_ptr<FcConfig>;

// A family name as fontconfig compares it: ASCII case and spaces ignored.
std::string FamilyKey(std::string_view name) {
  std::string key;
  for (const char c : name) {
    if (c != ' ') key.push_back(base::AsciiLower(c));
  }
  return key;
}

// Each font of a configuration under each of its family names, in
// fontconfig's order: one pass over the fonts, however many families are
// asked for.
struct FamilyEntry {
  std::string key;
  FcPattern* font;
};

std::vector<FamilyEntry> FamiliesOf(FcConfig* config) {
  std::vector<FamilyEntry> entries;
  for (const FcSetName set : {FcSetSystem, FcSetApplication}) {
    const FcFontSet* fonts = Fc().ConfigGetFonts(config, set);
    for (int i = 0; fonts != nullptr && i < fonts->nfont; ++i) {
      FcChar8* name = nullptr;
      for (int k = 0; Fc().PatternGetString(fonts->fonts[i], FC_FAMILY, k, &name) == FcResultMatch; ++k)
        entries.push_back({FamilyKey(reinterpret_cast<const char*>(name)), fonts->fonts[i]});
    }
  }
  return entries;
}

// Both released at exit, so that leak checkers see the process clean up.
Configuration loadedConfig;
Configuration directoriesConfig;
std::vector<FamilyEntry> directoriesFamilies;  // of directoriesConfig
bool directoriesTried = false;

// Loaded on the first request after start-up or a release.
Configuration Config() {
  if (!loadedConfig) {
    FcConfig* config = Fc().InitLoadConfigAndFonts();
    if (config == nullptr) throw Exception("The font configuration (fontconfig) could not be loaded.");
    loadedConfig = Configuration(config, ConfigDeleter());
  }
  return loadedConfig;
}

// The default directories alone; null when the user has a configuration of
// their own or it cannot be made, and then the whole one decides.
Configuration DirectoriesConfig() {
  if (!directoriesTried) {
    directoriesTried = true;
    if (!HasOwnFontConfiguration()) {
      if (FcConfig* config = LoadDefaultFontDirectories()) {
        directoriesConfig = Configuration(config, ConfigDeleter());
        directoriesFamilies = FamiliesOf(config);
      }
    }
  }
  return directoriesConfig;
}

struct FontSetDeleter {
  void operator()(FcFontSet* set) const { Fc().FontSetDestroy(set); }
};

Pattern StylePattern(bool bold, bool italic) {
  Pattern pattern(Fc().PatternCreate());
  Fc().PatternAddInteger(pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  Fc().PatternAddInteger(pattern.get(), FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  return pattern;
}

Pattern RequestPattern(const FontRequest& request) {
  Pattern pattern = StylePattern(request.bold, request.italic);
  const std::string family(SubstituteFamily(request.name));
  Fc().PatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  return pattern;
}

bool HasChar(FcPattern* font, char32_t codePoint) {
  FcCharSet* chars = nullptr;
  return Fc().PatternGetCharSet(font, FC_CHARSET, 0, &chars) == FcResultMatch &&
         Fc().CharSetHasChar(chars, codePoint);
}

FontFile FileOf(FcPattern* font) {
  FcChar8* file = nullptr;
  Fc().PatternGetString(font, FC_FILE, 0, &file);
  FontFile found{file != nullptr ? reinterpret_cast<const char*>(file) : "", 0};
  Fc().PatternGetInteger(font, FC_INDEX, 0, &found.index);
  return found;
}

bool HasFamily(FcPattern* font, std::string_view family) {
  FcChar8* name = nullptr;
  for (int i = 0; Fc().PatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
    if (base::SameIgnoringAsciiCase(reinterpret_cast<const char*>(name), family)) return true;
  }
  return false;
}

// The fonts that fontconfig counts as of this family, in its order.
std::unique_ptr<FcFontSet, FontSetDeleter> FontsOfFamily(const std::vector<FamilyEntry>& families,
                                                         std::string_view family) {
  std::unique_ptr<FcFontSet, FontSetDeleter> found(Fc().FontSetCreate());
  const std::string key = FamilyKey(family);
  const FcPattern* last = nullptr;
  for (const FamilyEntry& entry : families) {
    if (entry.key != key || entry.font == last) continue;
    last = entry.font;
    Fc().PatternReference(entry.font);
    if (!Fc().FontSetAdd(found.get(), entry.font)) Fc().PatternDestroy(entry.font);
  }
  return found;
}

bool IsVariable(FcPattern* font) {
  FcBool variable = FcFalse;
  return Fc().PatternGetBool(font, FC_VARIABLE, 0, &variable) == FcResultMatch && variable;
}

// The installed font of exactly this family that fontconfig ranks first for
// the weight and slant. The whole configuration chooses the same one: its
// rules only add families after the one asked for.
//
// Only the family's fonts are scored: of what this request holds, fontconfig
// ranks nothing above the family but whether a font is variable (the request
// asks for one that is not). So a winner among them that is not variable
// wins among all fonts too, for a quarter of the scoring; a variable winner
// is checked against all of them, and so is a family named beyond ASCII,
// whose case fontconfig folds by Unicode's rules.
std::optional<FontFile> MatchInstalledFamily(FcConfig* config, const std::vector<FamilyEntry>& families,
                                             std::string_view family, bool bold, bool italic) {
  Pattern pattern = StylePattern(bold, italic);
  const std::string name(family);
  Fc().PatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
  Fc().DefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  Pattern match;
  if (std::ranges::all_of(family, [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    auto candidates = FontsOfFamily(families, family);
    if (candidates->nfont == 0) return std::nullopt;
    FcFontSet* sets[] = {candidates.get()};
    match.reset(Fc().FontSetMatch(config, sets, 1, pattern.get(), &result));
  }
  if (!match || IsVariable(match.get())) match.reset(Fc().FontMatch(config, pattern.get(), &result));
  if (!match || !HasFamily(match.get(), family)) return std::nullopt;
  FontFile found = FileOf(match.get());
  if (found.path.empty()) return std::nullopt;
  return found;
}

std::optional<FontFile> MatchWithoutRules(const FontRequest& request) {
  const Configuration held = DirectoriesConfig();
  if (!held) return std::nullopt;
  const std::string_view family = SubstituteFamily(request.name);
  if (auto found =
          MatchInstalledFamily(held.get(), directoriesFamilies, family, request.bold, request.italic))
    return found;
  for (const std::string_view replacement : MetricCompatibleFamilies(family)) {
    if (auto found =
            MatchInstalledFamily(held.get(), directoriesFamilies, replacement, request.bold, request.italic))
      return found;
  }
  return std::nullopt;
}

}  // namespace

FontFile MatchFontFile(const FontRequest& request) {
  if (auto found = MatchWithoutRules(request)) return *found;
  const Configuration held = Config();
  FcConfig* config = held.get();
  Pattern pattern = RequestPattern(request);
  // The configuration's substitutions are what map e.g. Arial to its
  // metric-compatible replacement.
  Fc().ConfigSubstitute(config, pattern.get(), FcMatchPattern);
  Fc().DefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  Pattern match(Fc().FontMatch(config, pattern.get(), &result));
  FcChar8* file = nullptr;
  if (!match || Fc().PatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) {
    throw Exception("No font could be found for \"" + request.name + "\"; no fonts seem to be installed.");
  }
  return FileOf(match.get());
}

std::optional<FontFile> MatchFallbackFile(char32_t codePoint, bool bold, bool italic) {
  const Configuration held = Config();
  FcConfig* config = held.get();
  Pattern request = StylePattern(bold, italic);
  FcCharSet* wanted = Fc().CharSetCreate();
  Fc().CharSetAddChar(wanted, codePoint);
  Fc().PatternAddCharSet(request.get(), FC_CHARSET, wanted);
  Fc().CharSetDestroy(wanted);
  Fc().ConfigSubstitute(config, request.get(), FcMatchPattern);
  Fc().DefaultSubstitute(request.get());
  // The ranking puts fonts that have the character first, but a font that
  // lacks it can still lead when nothing has it, so each one is checked.
  FcResult result = FcResultNoMatch;
  const std::unique_ptr<FcFontSet, FontSetDeleter> ranked(
      Fc().FontSort(config, request.get(), FcFalse, nullptr, &result));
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
  loadedConfig.reset();
  directoriesConfig.reset();
  directoriesFamilies.clear();
  directoriesTried = false;
  ReleaseFontconfig();
}

}  // namespace text
