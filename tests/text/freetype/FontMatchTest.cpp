#include <gtest/gtest.h>

#include <optional>

#include "tests/text/freetype/LiberationFonts.h"
#include "ui/text/freetype/FamilyAliases.h"
#include "ui/text/ResolvedFont.h"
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

}  // namespace
}  // namespace text
