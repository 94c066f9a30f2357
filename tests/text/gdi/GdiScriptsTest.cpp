// Text in scripts the requested font lacks: AM and PM markers of several
// locales draw with letters from other installed fonts, not missing-glyph
// boxes, and right-to-left letters sit in a left-to-right line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// Right-to-left text and, left to right, the pieces it shows as.
struct RightToLeft {
  std::string_view text;
  std::vector<std::string_view> shown;
};

const RightToLeft kRightToLeft[] = {
    {"\xD7\x90\xD7\x91", {"\xD7\x91", "\xD7\x90"}},  // alef bet: bet on the left
    // Arabic sad then Hebrew alef, two fonts in one right-to-left stretch
    {"\xD8\xB5\xD7\x90", {"\xD7\x90", "\xD8\xB5"}},
    {"12 \xD7\x90\xD7\x91", {"12 ", "\xD7\x91", "\xD7\x90"}},
};

TEST(GdiBidi, RightToLeftTextReadsFromTheRightInALeftToRightLine) {
  const auto font = OpenFont({"Arial", -19, true});
  for (const RightToLeft& rightToLeft : kRightToLeft) {
    SCOPED_TRACE(rightToLeft.text);
    if (!SomeFontHas(rightToLeft.text)) continue;
    const base::PixelBuffer whole = Picture(*font, rightToLeft.text);
    base::PixelBuffer apart(whole.Width(), whole.Height(), kPaper);
    int x = kRoom;
    for (const std::string_view piece : rightToLeft.shown) {
      font->Draw(apart, x, kRoom, piece, kInk, apart.Bounds());
      x += font->Measure(piece).width;
    }
    EXPECT_EQ(x, kRoom + font->Measure(rightToLeft.text).width);
    int different = 0;
    for (int y = 0; y < whole.Height(); ++y) {
      for (int column = 0; column < whole.Width(); ++column) {
        different += whole.Pixel(column, y) != apart.Pixel(column, y);
      }
    }
    // Where two letters' edges share a pixel, one drawing and two differ a little.
    EXPECT_LE(different, 4) << "of " << InkCount(whole) << " pixels of ink";
  }
}

}  // namespace
}  // namespace text
