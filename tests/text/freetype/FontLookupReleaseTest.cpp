// Built without fontconfig linked, as the clock is: whether choosing fonts
// and letting go of the lookup leaves fontconfig mapped in the process.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "ui/text/ResolvedFont.h"
#include "ui/text/freetype/FontMatch.h"

namespace text {
namespace {

bool FontconfigMapped() {
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);) {
    if (line.find("libfontconfig") != std::string::npos) return true;
  }
  return false;
}

TEST(TextFontLookupRelease, FontconfigIsUnloadedOnceTheFontsAreChosenAndLoadedAgainWhenNeeded) {
  const std::string chosen = MatchFontFile({"Arial", -19}).path;
  EXPECT_TRUE(FontconfigMapped());
  ReleaseFontLookup();
  EXPECT_FALSE(FontconfigMapped());
  EXPECT_EQ(MatchFontFile({"Arial", -19}).path, chosen);
  ReleaseFontLookup();
  EXPECT_FALSE(FontconfigMapped());
}

}  // namespace
}  // namespace text
