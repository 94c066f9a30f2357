#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>

#include "tests/support/ScopedEnvironment.h"
#include "tests/text/freetype/LiberationFonts.h"
#include "ui/text/ResolvedFont.h"
#include "ui/text/freetype/DefaultFontDirectories.h"
#include "ui/text/freetype/FamilyAliases.h"
#include "ui/text/freetype/FontMatch.h"

namespace text {
namespace {

std::string FileName(const FontFile& file) { return file.path.substr(file.path.rfind('/') + 1); }

TEST(TextFontMatch, ArialResolvesToItsMetricCompatibleReplacement) {
  SKIP_WITHOUT_LIBERATION_SANS();
  EXPECT_EQ(FileName(MatchFontFile({"Arial", -19})), "LiberationSans-Regular.ttf");
  EXPECT_EQ(FileName(MatchFontFile({"Arial", -19, true})), "LiberationSans-Bold.ttf");
  EXPECT_EQ(FileName(MatchFontFile({"Arial", -19, true, true})), "LiberationSans-BoldItalic.ttf");
}

TEST(TextFontMatch, WindowFontIsRequestedAsLiberationSans) {
  EXPECT_EQ(SubstituteFamily("MS Sans Serif"), "Liberation Sans");
  EXPECT_EQ(SubstituteFamily("ms sans serif"), "Liberation Sans");
  EXPECT_EQ(SubstituteFamily("Arial"), "Arial");
  SKIP_WITHOUT_LIBERATION_SANS();
  EXPECT_EQ(FileName(MatchFontFile({"MS Sans Serif", -11})), "LiberationSans-Regular.ttf");
}

TEST(TextFontMatch, ReleasedConfigurationIsLoadedAgainWhenNeeded) {
  const FontFile before = MatchFontFile({"Arial", -19, true});
  const std::optional<FontFile> fallbackBefore = MatchFallbackFile(U'\u0BAE', false, false);  // Tamil MA
  ReleaseFontLookup();
  EXPECT_EQ(MatchFontFile({"Arial", -19, true}).path, before.path);
  ReleaseFontLookup();
  const std::optional<FontFile> fallbackAfter = MatchFallbackFile(U'\u0BAE', false, false);
  EXPECT_EQ(fallbackAfter ? fallbackAfter->path : "", fallbackBefore ? fallbackBefore->path : "");
}

TEST(TextFontMatch, UnknownFamilyStillFindsSomeFont) {
  EXPECT_FALSE(MatchFontFile({"No Such Family Anywhere", -12}).path.empty());
}

TEST(TextFontMatch, MetricCompatibleFamiliesFollowFontconfigsOrder) {
  const auto arial = MetricCompatibleFamilies("arial");
  ASSERT_EQ(arial.size(), 4u);
  EXPECT_EQ(arial[0], "Arimo");
  EXPECT_EQ(arial[1], "Liberation Sans");
  EXPECT_EQ(MetricCompatibleFamilies("Times New Roman")[1], "Liberation Serif");
  EXPECT_EQ(MetricCompatibleFamilies("Courier New")[1], "Liberation Mono");
  EXPECT_TRUE(MetricCompatibleFamilies("Liberation Sans").empty());
}

TEST(TextFontMatch, ConfigurationOfTheUsersOwnIsAlwaysHonoured) {
  testing_support::ScopedEnvironment environment;
  environment.Set("FONTCONFIG_FILE", "/etc/fonts/fonts.conf");
  EXPECT_TRUE(HasOwnFontConfiguration());
  environment.Set("FONTCONFIG_FILE", std::nullopt);
  environment.Set("FONTCONFIG_PATH", "/etc/fonts");
  EXPECT_TRUE(HasOwnFontConfiguration());
}

// Start-up reads only the default font directories; for every family the
// forms and the fallbacks here ask for, the files are those that the whole
// configuration (forced by FONTCONFIG_FILE) chooses.
TEST(TextFontMatch, DefaultDirectoriesChooseTheWholeConfigurationsFiles) {
  const std::vector<FontRequest> requests = {
      {"Arial", -19},
      {"Arial", -19, true},
      {"Arial", -19, false, true},
      {"Arial", -19, true, true},
      {"MS Sans Serif", -11},
      {"MS Shell Dlg 2", -11, true},
      {"Liberation Sans", -12},
      {"Liberation Serif", -12, true},
      {"Liberation Mono", -12},
      {"Times New Roman", -12},
      {"Times New Roman", -12, true, true},
      {"Courier New", -12, true},
      {"DejaVu Sans", -12},
      {"DejaVu Sans Mono", -12, true},
      {"DejaVu Serif", -12, false, true},
      {"Nimbus Sans", -12},
      {"Helvetica", -12},
      {"Times", -12},
      {"WenQuanYi Micro Hei", -12},
      {"Lohit Tamil", -12},
      {"Abyssinica SIL", -12},
      {"sans-serif", -12},
      {"monospace", -12},
      {"No Such Family Anywhere", -12},
  };
  std::vector<FontFile> chosen;
  ReleaseFontLookup();
  for (const FontRequest& request : requests) chosen.push_back(MatchFontFile(request));
  testing_support::ScopedEnvironment environment;
  environment.Set("FONTCONFIG_FILE", "/etc/fonts/fonts.conf");
  ReleaseFontLookup();
  for (std::size_t i = 0; i < requests.size(); ++i) {
    const FontFile whole = MatchFontFile(requests[i]);
    EXPECT_EQ(chosen[i].path, whole.path) << requests[i].name;
    EXPECT_EQ(chosen[i].index, whole.index) << requests[i].name;
  }
  ReleaseFontLookup();
}

// Start-up scores only the fonts of the family asked for. For every family
// installed and each style, its choice is the font that fontconfig, scoring
// all fonts of the default directories, ranks first whenever that font is of
// the family (otherwise the metric replacements and the whole configuration
// decide, as the test above checks for the families that get there).
TEST(TextFontMatch, FamilysOwnFontsChooseWhatScoringAllFontsChooses) {
  if (HasOwnFontConfiguration()) GTEST_SKIP() << "a font configuration of the user's own decides";
  const std::unique_ptr<FcConfig, decltype(&FcConfigDestroy)> config(LoadDefaultFontDirectories(),
                                                                      &FcConfigDestroy);
  ASSERT_NE(config, nullptr);
  std::set<std::string> families;
  const FcFontSet* fonts = FcConfigGetFonts(config.get(), FcSetSystem);
  for (int i = 0; fonts != nullptr && i < fonts->nfont; ++i) {
    FcChar8* family = nullptr;
    for (int k = 0; FcPatternGetString(fonts->fonts[i], FC_FAMILY, k, &family) == FcResultMatch; ++k)
      families.insert(reinterpret_cast<const char*>(family));
  }
  ASSERT_FALSE(families.empty());
  int compared = 0;
  for (const std::string& family : families) {
    if (family == SubstituteFamily(family) && MetricCompatibleFamilies(family).empty()) {
      for (const bool bold : {false, true}) {
        for (const bool italic : {false, true}) {
          FcPattern* pattern = FcPatternCreate();
          FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
          FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
          FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
          FcDefaultSubstitute(pattern);
          FcResult result = FcResultNoMatch;
          FcPattern* best = FcFontMatch(config.get(), pattern, &result);
          FcChar8* bestFamily = nullptr;
          FcChar8* file = nullptr;
          int index = 0;
          ASSERT_NE(best, nullptr);
          FcPatternGetString(best, FC_FAMILY, 0, &bestFamily);
          FcPatternGetString(best, FC_FILE, 0, &file);
          FcPatternGetInteger(best, FC_INDEX, 0, &index);
          if (FcStrCmpIgnoreCase(bestFamily, reinterpret_cast<const FcChar8*>(family.c_str())) == 0) {
            const FontFile chosen = MatchFontFile({family, -12, bold, italic});
            EXPECT_EQ(chosen.path, reinterpret_cast<const char*>(file)) << family << " " << bold << italic;
            EXPECT_EQ(chosen.index, index) << family << " " << bold << italic;
            ++compared;
          }
          FcPatternDestroy(best);
          FcPatternDestroy(pattern);
        }
      }
    }
  }
  EXPECT_GT(compared, 0);
}

}  // namespace
}  // namespace text
