// A time with a right-to-left AM/PM string: the line is one left-to-right
// paragraph, so the digits always read left to right and the marker stands
// beside them as it reads on its own. A marker that the settings put before
// the time stands at the right too: the digits that follow a right-to-left
// word continue it, as every reader of the Arabic or Hebrew script reads
// them, the marker first.
#include <fribidi.h>
#include <gtest/gtest.h>

#include "base/Utf8.h"
#include "tests/text/freetype/LiberationFonts.h"
#include "ui/text/freetype/BidiLevels.h"
#include "ui/text/ResolvedFont.h"

namespace text {
namespace {

constexpr std::string_view kTime = "9:05:07";

struct BidiCase {
  const char* name;
  const char* family;  // a font that has the marker's letters draws the line in one typeface
  std::string marker;
  bool markerBefore;  // in the text, which is in reading order
  bool markerLeft;    // on the screen
};

void PrintTo(const BidiCase& c, std::ostream* out) { *out << c.name; }

class BidiText : public testing::TestWithParam<BidiCase> {
 protected:
  void SetUp() override {
    SKIP_WITHOUT_LIBERATION_SANS();
    std::size_t pos = 0;
    if (!MatchFallbackFile(base::NextCodePoint(GetParam().marker, pos), true, false)) {
      GTEST_SKIP() << "no installed font has the letters of " << GetParam().marker;
    }
    font_ = GetFont({GetParam().family, -19, true});
  }

  base::PixelBuffer Drawn(std::initializer_list<std::pair<std::string_view, int>> pieces) const {
    base::PixelBuffer bitmap(font_->Measure(Text()).width, font_->LineHeight(), clWhite);
    for (const auto& [piece, x] : pieces) font_->Draw(bitmap, x, 0, piece, clRed, bitmap.Bounds());
    return bitmap;
  }

  std::string Text() const {
    const BidiCase& c = GetParam();
    return c.markerBefore ? c.marker + " " + std::string(kTime) : std::string(kTime) + " " + c.marker;
  }

  std::shared_ptr<const ResolvedFont> font_;
};

TEST_P(BidiText, TheDigitsReadLeftToRightAndTheMarkerStandsBesideThem) {
  const BidiCase& c = GetParam();
  const std::string text = Text();
  ASSERT_TRUE(CanShow(*font_, text));
  const base::PixelBuffer line = Drawn({{text, 0}});
  const int width = line.Width();
  const int markerWidth = font_->Measure(c.marker).width, timeWidth = font_->Measure(kTime).width;
  const base::PixelBuffer pieces = c.markerLeft ? Drawn({{c.marker, 0}, {kTime, width - timeWidth}})
                                                : Drawn({{kTime, 0}, {c.marker, width - markerWidth}});
  for (int y = 0; y < line.Height(); ++y) {
    for (int x = 0; x < width; ++x) {
      ASSERT_EQ(line.Pixel(x, y), pieces.Pixel(x, y)) << "first difference at " << x << "," << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Markers, BidiText,
    testing::Values(BidiCase{"ArabicAfterInOneFont", "DejaVu Sans", "ص", false, false},
                    BidiCase{"ArabicAfterFromAFallbackFont", "Arial", "ص", false, false},
                    BidiCase{"HebrewAfter", "Arial", "לפנה״צ", false, false},
                    BidiCase{"TwoArabicWordsAfter", "DejaVu Sans", "قبل الظهر", false, false},
                    BidiCase{"TwoHebrewWordsAfter", "Arial", "לפני הצהריים", false, false},
                    BidiCase{"ArabicBefore", "Arial", "ص", true, false},
                    BidiCase{"TwoArabicWordsBefore", "DejaVu Sans", "قبل الظهر", true, false},
                    BidiCase{"LatinBefore", "Arial", "AM", true, true}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The levels of the bidirectional algorithm for a left-to-right line.
struct LevelsCase {
  const char* name;
  std::string_view text;
  std::vector<BidiLevel> levels;  // empty: nothing reads right to left
};

void PrintTo(const LevelsCase& c, std::ostream* out) { *out << c.name; }

class BidiLevelsOfLine : public testing::TestWithParam<LevelsCase> {};

TEST_P(BidiLevelsOfLine, AreThoseOfALeftToRightParagraph) {
  BidiLevels levels;
  const std::span<const BidiLevel> resolved = levels.Resolve(GetParam().text);
  EXPECT_EQ(std::vector<BidiLevel>(resolved.begin(), resolved.end()), GetParam().levels);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, BidiLevelsOfLine,
    testing::Values(LevelsCase{"Latin", "9:05:07 PM", {}}, LevelsCase{"Tamil", "மாலை 9:05", {}},
                    LevelsCase{"Empty", "", {}},
                    // digits after the paragraph's start read left to right at its own level
                    LevelsCase{"HebrewAfter", "9:05 \xD7\x90", {0, 0, 0, 0, 0, 1}},
                    // digits after a right-to-left letter go one level above it
                    LevelsCase{"HebrewBefore", "\xD7\x90 9:05", {1, 1, 2, 2, 2, 2}},
                    // a space at the end of the line takes the paragraph's level
                    LevelsCase{"TrailingSpace", "\xD7\x90\xD7\x91 ", {1, 1, 0}},
                    // one level per character, however many bytes it has
                    LevelsCase{"MalformedByte", "\xD7\x90\xFF", {1, 0}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Lines of ASCII alone are taken as left to right without asking the
// library; it must agree, whatever ASCII characters are next to each other.
TEST(BidiLevelsOfAscii, AreAllThoseOfTheParagraph) {
  std::vector<FriBidiChar> line;
  for (FriBidiChar c = 0; c < 0x80; ++c) line.push_back(c);
  for (FriBidiChar c = 0x7f; c > 0; --c) line.push_back(c);
  const auto length = static_cast<FriBidiStrIndex>(line.size());
  std::vector<FriBidiCharType> types(line.size());
  std::vector<FriBidiBracketType> brackets(line.size());
  std::vector<FriBidiLevel> levels(line.size());
  fribidi_get_bidi_types(line.data(), length, types.data());
  fribidi_get_bracket_types(line.data(), length, types.data(), brackets.data());
  FriBidiParType direction = FRIBIDI_PAR_LTR;
  ASSERT_NE(fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &direction, levels.data()),
            0);
  EXPECT_EQ(levels, std::vector<FriBidiLevel>(line.size(), 0));
  BidiLevels ours;
  EXPECT_TRUE(ours.Resolve(std::string(line.begin(), line.end())).empty());
}

struct OrderCase {
  const char* name;
  std::vector<BidiLevel> levels;
  std::vector<int> visual;  // the logical positions from left to right
};

void PrintTo(const OrderCase& c, std::ostream* out) { *out << c.name; }

class BidiOrder : public testing::TestWithParam<OrderCase> {};

TEST_P(BidiOrder, ReversesEachLevelFromTheHighestDown) {
  struct Run {
    int position;
    BidiLevel level;
  };
  std::vector<Run> runs;
  for (const BidiLevel level : GetParam().levels) runs.push_back({static_cast<int>(runs.size()), level});
  OrderVisually(std::span(runs), [](const Run& run) { return run.level; });
  std::vector<int> visual;
  for (const Run& run : runs) visual.push_back(run.position);
  EXPECT_EQ(visual, GetParam().visual);
}

INSTANTIATE_TEST_SUITE_P(Runs, BidiOrder,
                         testing::Values(OrderCase{"AllLeftToRight", {0, 0, 0}, {0, 1, 2}},
                                         OrderCase{"RightToLeftInTheMiddle", {0, 1, 1, 0}, {0, 2, 1, 3}},
                                         OrderCase{"NumberInsideRightToLeft", {1, 2, 1}, {2, 1, 0}},
                                         OrderCase{"NumberAfterRightToLeft", {1, 1, 2}, {2, 1, 0}},
                                         OrderCase{"EvenLevelsOnly", {0, 2, 2, 0}, {0, 1, 2, 3}},
                                         OrderCase{"None", {}, {}}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
}  // namespace text
