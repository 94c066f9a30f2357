// Without a usable HarfBuzz (this program runs beside a stand-in library of
// that name), text is laid out glyph for character: it still shows, and a
// right-to-left run stands last character first.
#include <gtest/gtest.h>

#include "tests/text/freetype/LiberationFonts.h"
#include "ui/text/ResolvedFont.h"
#include "ui/text/freetype/HarfBuzz.h"

namespace text {
namespace {

TEST(UnshapedText, HarfBuzzIsNotThere) { EXPECT_EQ(LoadHarfBuzz(), nullptr); }

// Each text drawn whole must equal its characters drawn one by one, side by
// side in the order given.
TEST(UnshapedText, CharactersStandSideBySideInReadingOrder) {
  SKIP_WITHOUT_LIBERATION_SANS();
  const std::shared_ptr<const ResolvedFont> font = GetFont({"Arial", -19, true});
  struct Case {
    std::string_view text;
    std::vector<std::string_view> leftToRight;
  };
  const Case cases[] = {{"9:05 PM", {"9", ":", "0", "5", " ", "P", "M"}},
                        {"\u05d0\u05d1", {"\u05d1", "\u05d0"}},  // Hebrew reads right to left
                        {"1 \u05d0\u05d1", {"1", " ", "\u05d1", "\u05d0"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text));
    base::PixelBuffer whole(120, 30, clWhite), pieces(120, 30, clWhite);
    font->Draw(whole, 2, 2, c.text, clRed, whole.Bounds());
    int x = 2;
    for (std::string_view piece : c.leftToRight) {
      font->Draw(pieces, x, 2, piece, clRed, pieces.Bounds());
      x += font->Measure(piece).width;
    }
    EXPECT_EQ(font->Measure(c.text).width, x - 2);
    for (int y = 0; y < whole.Height(); ++y) {
      for (int column = 0; column < whole.Width(); ++column)
        ASSERT_EQ(whole.Pixel(column, y), pieces.Pixel(column, y)) << "at " << column << "," << y;
    }
  }
}

}  // namespace
}  // namespace text
