// Text in scripts the font lacks: characters come from fallback fonts that
// fontconfig finds, and shaping keeps marks with the letters they belong to.
#include <gtest/gtest.h>

#include "base/Utf8.h"
#include "tests/text/freetype/LiberationFonts.h"
#include "ui/text/ResolvedFont.h"

namespace text {
namespace {

// Some text in a script Liberation Sans lacks, e.g. a Tamil or Amharic PM string.
struct ScriptText {
  const char* script;
  std::string_view text;
};

constexpr ScriptText kScripts[] = {{"Tamil", "மாலை"}, {"Ethiopic", "ከሰዓት"}};

class TextScripts : public testing::TestWithParam<ScriptText> {
 protected:
  void SetUp() override {
    SKIP_WITHOUT_LIBERATION_SANS();
    std::size_t pos = 0;
    if (!MatchFallbackFile(base::NextCodePoint(GetParam().text, pos), true, false)) {
      GTEST_SKIP() << "no installed font has " << GetParam().script << " letters";
    }
    font_ = GetFont({"Arial", -19, true});
  }
  std::shared_ptr<const ResolvedFont> font_;
};

TEST_P(TextScripts, DrawsLettersFromAFallbackFont) {
  const std::string_view text = GetParam().text;
  EXPECT_TRUE(CanShow(*font_, text));
  const TextExtent extent = font_->Measure(text);
  EXPECT_GT(extent.width, 10);
  EXPECT_EQ(extent.height, 22);  // the line stays the font's own
  base::PixelBuffer bitmap(extent.width, extent.height, clWhite);
  font_->Draw(bitmap, 0, 0, text, clRed, bitmap.Bounds());
  int ink = 0;
  for (int y = 0; y < bitmap.Height(); ++y) {
    for (int x = 0; x < bitmap.Width(); ++x) ink += bitmap.Pixel(x, y) != clWhite;
  }
  EXPECT_GT(ink, 20);
}

TEST_P(TextScripts, LatinAroundItKeepsItsOwnWidths) {
  const std::string text = "12:05:07 " + std::string(GetParam().text);
  EXPECT_EQ(font_->Measure(text).width,
            font_->Measure("12:05:07 ").width + font_->Measure(GetParam().text).width);
}

INSTANTIATE_TEST_SUITE_P(Markers, TextScripts, testing::ValuesIn(kScripts),
                         [](const auto& testInfo) { return std::string(testInfo.param.script); });

TEST(TextFallback, ACharacterNoFontHasIsAMissingGlyph) {
  const auto font = GetFont({"Liberation Sans", -12});
  EXPECT_FALSE(CanShow(*font, "a\xF4\x8F\xBF\xBD"));  // U+10FFFD, private use
  EXPECT_TRUE(CanShow(*font, "Time"));
}

TEST(TextFallback, ACombiningMarkAddsNoWidthToItsLetter) {
  SKIP_WITHOUT_LIBERATION_SANS();
  const auto font = GetFont({"Liberation Sans", -19, true});
  EXPECT_TRUE(CanShow(*font, "e\xCC\x81"));
  EXPECT_EQ(font->Measure("e\xCC\x81").width, font->Measure("e").width);
}

}  // namespace
}  // namespace text
