// Text in scripts the requested font lacks: AM and PM markers of several
// locales draw with letters from other installed fonts, not missing-glyph
// boxes, and right-to-left letters sit in a left-to-right line.
#include <gtest/gtest.h>

#include <string>

#include "base/Utf8.h"
#include "tests/text/gdi/InstalledFonts.h"
#include "tests/text/gdi/Pictures.h"

namespace text {
namespace {

struct Marker {
  const char* script;
  std::string_view text;
};

const Marker kMarkers[] = {
    {"Tamil", "முற்பகல்"},  {"Ethiopic", "ጥዋት"}, {"Arabic", "ص"},
    {"Hebrew", "לפנה״צ"}, {"Chinese", "上午"}, {"Korean", "오전"},
};

class GdiScripts : public testing::TestWithParam<Marker> {
 protected:
  void SetUp() override {
    if (!SomeFontHas(GetParam().text))
      GTEST_SKIP() << "no installed font has " << GetParam().script << " letters";
  }
  std::unique_ptr<const ResolvedFont> font_ = OpenFont({"Arial", -19, true});
};

// A missing glyph draws the primary font's box for every character, the
// same as a private-use character that no font has.
TEST_P(GdiScripts, DrawsRealLettersRatherThanMissingGlyphBoxes) {
  const std::string_view text = GetParam().text;
  std::string boxes;
  for (std::size_t i = base::CountCharacters(text); i > 0; --i) base::AppendUtf8(boxes, 0x10FFFD);
  const base::PixelBuffer picture = Picture(*font_, text);
  const base::PixelBuffer missing = Picture(*font_, boxes);
  EXPECT_FALSE(SamePixels(picture, missing));
  EXPECT_GT(InkCount(picture), 40);
  // Nor does any character show as the box alone.
  std::string box;
  base::AppendUtf8(box, 0x10FFFD);
  const base::PixelBuffer oneBox = Picture(*font_, box);
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t start = pos;
    base::NextCodePoint(text, pos);
    EXPECT_FALSE(SamePixels(Picture(*font_, text.substr(start, pos - start)), oneBox)) << start;
  }
}

TEST_P(GdiScripts, LatinAroundItKeepsItsOwnWidthsAndTheLineItsHeight) {
  const std::string text = "12:05:07 " + std::string(GetParam().text);
  EXPECT_EQ(font_->Measure(text).width,
            font_->Measure("12:05:07 ").width + font_->Measure(GetParam().text).width);
  EXPECT_EQ(font_->Measure(text).height, font_->LineHeight());
  // The marker follows the time on the right, whichever way it is written.
  const base::PixelBuffer picture = Picture(*font_, text);
  const TRect ink = InkBounds(picture);
  EXPECT_GT(ink.Right, kRoom + font_->Measure("12:05:07 ").width + 2);
}

INSTANTIATE_TEST_SUITE_P(Markers, GdiScripts, testing::ValuesIn(kMarkers),
                         [](const auto& test) { return std::string(test.param.script); });

TEST(GdiBidi, RightToLeftLettersReadFromTheRight) {
  const auto font = OpenFont({"Arial", -19, true});
  // Alef then bet: bet is drawn on the left.
  const std::string_view alef = "\xD7\x90", bet = "\xD7\x91";
  const base::PixelBuffer word = Picture(*font, std::string(alef) + std::string(bet));
  base::PixelBuffer apart(word.Width(), word.Height(), kPaper);
  font->Draw(apart, kRoom, kRoom, bet, kInk, apart.Bounds());
  font->Draw(apart, kRoom + font->Measure(bet).width, kRoom, alef, kInk, apart.Bounds());
  int different = 0;
  for (int y = 0; y < word.Height(); ++y) {
    for (int x = 0; x < word.Width(); ++x) different += word.Pixel(x, y) != apart.Pixel(x, y);
  }
  EXPECT_LE(different, 4) << "of " << InkCount(word) << " pixels of ink";
}

}  // namespace
}  // namespace text
