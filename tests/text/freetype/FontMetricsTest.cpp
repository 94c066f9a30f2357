#include <gtest/gtest.h>

#include <optional>

#include "base/Exceptions.h"
#include "tests/text/freetype/LiberationFonts.h"
#include "ui/text/ResolvedFont.h"

namespace text {
namespace {

// Sizes measured for the clock's layouts: hinted advances from the classic
// TrueType interpreter, no kerning, and FreeType's line height rounded up.
struct MeasuredText {
  FontRequest request;
  std::string_view text;
  std::optional<int> width;
  int height;
};

const MeasuredText kMeasured[] = {
    {{"Liberation Sans", -19, true}, "Time", 46, 22},
    {{"Liberation Sans", -19, true}, "12:05:07 PM", 115, 22},
    {{"Arial", -19, true}, "Time", 46, 22},
    {{"Arial", -19, true}, "12:05:07 PM", 115, 22},
    {{"MS Sans Serif", -11}, "0", std::nullopt, 13},
    {{"MS Sans Serif", -14}, "0", std::nullopt, 16},
};

TEST(TextMetrics, MeasuredSizesOfTheChosenFontFiles) {
  SKIP_WITHOUT_LIBERATION_SANS();
  for (const MeasuredText& measured : kMeasured) {
    const std::string file = MatchFontFile(measured.request).path;
    SCOPED_TRACE(measured.request.name + " " + std::to_string(measured.request.height) + " \"" +
                 std::string(measured.text) + "\" with " + file);
    RecordProperty(measured.request.name + std::to_string(measured.request.height), file);
    const TextExtent extent = GetFont(measured.request)->Measure(measured.text);
    if (measured.width) {
      EXPECT_EQ(extent.width, *measured.width);
    }
    EXPECT_EQ(extent.height, measured.height);
  }
}

TEST(TextMetrics, NewerInterpreterWouldMeasureNarrower) {
  SKIP_WITHOUT_LIBERATION_SANS();
  const FontRequest request{"Liberation Sans", -19, true};
  constexpr unsigned kNewerInterpreter = 40;
  const FreeTypeFont font(std::make_shared<FreeTypeLibrary>(kNewerInterpreter), MatchFontFile(request),
                          request.height);
  EXPECT_EQ(font.Measure("Time").width, 45);
  EXPECT_EQ(GetFont(request)->Measure("Time").width, 46);
}

TEST(TextMetrics, PositiveHeightIsTheCellHeight) {
  SKIP_WITHOUT_LIBERATION_SANS();
  // Liberation Sans has 2048 units per em and a 2288-unit cell, so a 13 px
  // cell holds a 12 px em.
  const auto byCell = GetFont({"Liberation Sans", 13});
  const auto byEm = GetFont({"Liberation Sans", -12});
  EXPECT_EQ(byCell->Measure("0123456789 Time").width, byEm->Measure("0123456789 Time").width);
  EXPECT_EQ(byCell->LineHeight(), byEm->LineHeight());
}

TEST(TextMetrics, WidthIsTheSumOfThePieces) {
  SKIP_WITHOUT_LIBERATION_SANS();
  const auto font = GetFont({"Liberation Sans", -19, true});
  EXPECT_EQ(font->Measure("12:05").width + font->Measure(":07 PM").width, font->Measure("12:05:07 PM").width);
  EXPECT_EQ(font->Measure("").width, 0);
  EXPECT_GT(font->Measure("\xC3\xA4").width, 0);
}

TEST(TextMetrics, LineMetricsAreConsistent) {
  SKIP_WITHOUT_LIBERATION_SANS();
  const auto font = GetFont({"MS Sans Serif", -11});
  EXPECT_GT(font->Ascent(), 0);
  EXPECT_LT(font->Ascent(), font->LineHeight());
  EXPECT_GT(font->AverageCharWidth(), font->Measure("i").width);
  EXPECT_LT(font->AverageCharWidth(), font->Measure("W").width);
}

TEST(TextMetrics, EqualSpecsShareOneFont) {
  EXPECT_EQ(GetFont({"Liberation Sans", -12}), GetFont({"Liberation Sans", -12}));
  EXPECT_NE(GetFont({"Liberation Sans", -12}), GetFont({"Liberation Sans", -12, true}));
}

TEST(TextMetrics, ZeroHeightIsRejected) { EXPECT_THROW(GetFont({"Liberation Sans", 0}), Exception); }

}  // namespace
}  // namespace text
