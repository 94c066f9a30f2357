#include <gtest/gtest.h>

#include "tests/text/freetype/LiberationFonts.h"
#include "ui/text/BlendGlyph.h"
#include "ui/text/ResolvedFont.h"

namespace text {
namespace {

constexpr TColor kBlue = RgbColor(0, 0, 255);

class TextDraw : public testing::Test {
 protected:
  void SetUp() override {
    SKIP_WITHOUT_LIBERATION_SANS();
    font_ = GetFont({"Liberation Sans", -19, true});
  }

  base::PixelBuffer Drawn(std::string_view text, int x, int y, std::optional<TRect> clip = std::nullopt,
                          std::optional<std::size_t> underlinedChar = std::nullopt,
                          TColor background = clWhite) const {
    base::PixelBuffer bitmap(120, 40, background);
    font_->Draw(bitmap, x, y, text, clRed, clip.value_or(bitmap.Bounds()), underlinedChar);
    return bitmap;
  }

  // Every pixel that differs between the two drawings lies inside `area`.
  static void ExpectDifferencesOnlyInside(const base::PixelBuffer& a, const base::PixelBuffer& b,
                                          const TRect& area) {
    for (int y = 0; y < a.Height(); ++y) {
      for (int x = 0; x < a.Width(); ++x) {
        if (!area.Contains({x, y})) {
          EXPECT_EQ(a.Pixel(x, y), b.Pixel(x, y)) << "at " << x << "," << y;
        }
      }
    }
  }

  // Underlining character `index` of `text` adds a line below the baseline
  // that spans exactly from the end of `before` to the end of `through`.
  void ExpectUnderlineUnder(std::string_view text, std::size_t index, std::string_view before,
                            std::string_view through) const {
    const int x = 10, y = 5;
    const base::PixelBuffer plain = Drawn(text, x, y);
    const base::PixelBuffer underlined = Drawn(text, x, y, std::nullopt, index);
    const int left = x + font_->Measure(before).width, right = x + font_->Measure(through).width;
    const TRect belowBaseline{left, y + font_->Ascent(), right, y + font_->LineHeight()};
    ExpectDifferencesOnlyInside(plain, underlined, belowBaseline);
    for (int column = left; column < right; ++column) {
      bool lined = false;
      for (int row = belowBaseline.Top; row < belowBaseline.Bottom; ++row) {
        lined |= underlined.Pixel(column, row) == clRed && plain.Pixel(column, row) != clRed;
      }
      EXPECT_TRUE(lined) << "column " << column;
    }
  }

  std::shared_ptr<const ResolvedFont> font_;
};

TEST(TextBlend, CoverageMixesTowardsTheColour) {
  EXPECT_EQ(BlendCoverage(clWhite, clRed, 255), clRed);
  EXPECT_EQ(BlendCoverage(clWhite, clRed, 0), clWhite);
  EXPECT_EQ(BlendCoverage(clWhite, clRed, 128), RgbColor(255, 127, 127));
  EXPECT_EQ(BlendCoverage(kBlue, clRed, 51), RgbColor(51, 0, 204));
}

// Every channel is the rounded proportional mix, for every coverage and
// every pair of values of each channel, the channels differing from each other.
TEST(TextBlend, EveryMixIsTheRoundedProportion) {
  const auto mix = [](unsigned front, unsigned back, unsigned coverage) {
    return (front * coverage + back * (255 - coverage) + 127) / 255;
  };
  for (unsigned coverage = 0; coverage <= 255; ++coverage)
    for (unsigned front = 0; front <= 255; ++front)
      for (unsigned back = 0; back <= 255; ++back) {
        const unsigned frontBlue = front ^ 0x5A, backBlue = back ^ 0xA5;
        const TColor mixed = BlendCoverage(RgbColor(back, 255 - back, backBlue),
                                           RgbColor(front, 255 - front, frontBlue), coverage);
        ASSERT_EQ(mixed, RgbColor(mix(front, back, coverage), mix(255 - front, 255 - back, coverage),
                                  mix(frontBlue, backBlue, coverage)))
            << "coverage " << coverage << ", front " << front << ", back " << back;
      }
}

TEST_F(TextDraw, InkStaysInsideTheTextBoxAndIsAntialiased) {
  const base::PixelBuffer bitmap = Drawn("Time", 10, 5);
  const TRect box = TRect::FromSize(10, 5, font_->Measure("Time").width, font_->LineHeight());
  ExpectDifferencesOnlyInside(bitmap, base::PixelBuffer(120, 40), box);
  int pureRed = 0, edges = 0;
  for (int y = box.Top; y < box.Bottom; ++y) {
    for (int x = box.Left; x < box.Right; ++x) {
      const TColor pixel = bitmap.Pixel(x, y);
      if (pixel == clRed) {
        ++pureRed;
      } else if (pixel != clWhite) {
        ++edges;
        // Red over white: full red, equal green and blue somewhere in between.
        EXPECT_EQ(pixel >> 16, 255u);
        EXPECT_EQ((pixel >> 8) & 0xFF, pixel & 0xFF);
      }
    }
  }
  EXPECT_GT(pureRed, 0);
  EXPECT_GT(edges, 0);
}

TEST_F(TextDraw, BlendsOverTheExistingPixels) {
  const base::PixelBuffer bitmap = Drawn("Time", 10, 5, std::nullopt, std::nullopt, kBlue);
  int mixed = 0;
  for (int y = 0; y < bitmap.Height(); ++y) {
    for (int x = 0; x < bitmap.Width(); ++x) {
      const TColor pixel = bitmap.Pixel(x, y);
      EXPECT_EQ((pixel >> 8) & 0xFF, 0u);
      if ((pixel >> 16) != 0 && (pixel & 0xFF) != 0) ++mixed;
    }
  }
  EXPECT_GT(mixed, 0);
}

TEST_F(TextDraw, ClipIsRespectedExactly) {
  const base::PixelBuffer full = Drawn("12:05:07 PM", 2, 5);
  const TRect clip{20, 10, 45, 20};
  const base::PixelBuffer clipped = Drawn("12:05:07 PM", 2, 5, clip);
  int inkInside = 0;
  for (int y = 0; y < full.Height(); ++y) {
    for (int x = 0; x < full.Width(); ++x) {
      const bool inside = clip.Contains({x, y});
      EXPECT_EQ(clipped.Pixel(x, y), inside ? full.Pixel(x, y) : clWhite) << "at " << x << "," << y;
      if (inside && full.Pixel(x, y) != clWhite) ++inkInside;
    }
  }
  EXPECT_GT(inkInside, 0);
}

TEST_F(TextDraw, TextPartlyOutsideTheBitmapIsCutOff) {
  const base::PixelBuffer whole = Drawn("Time", 0, 0);
  const base::PixelBuffer shifted = Drawn("Time", -10, -5, TRect{-50, -50, 500, 500});
  for (int y = 0; y + 5 < shifted.Height(); ++y) {
    for (int x = 0; x + 10 < shifted.Width(); ++x) EXPECT_EQ(shifted.Pixel(x, y), whole.Pixel(x + 10, y + 5));
  }
}

// Over a promised background, glyphs are copied from tiles blended once;
// the pixels must be the blended ones, where glyphs overlap (italic "ff",
// "AV", a combining mark), at the bitmap's edge, inside a clip, and after the
// same glyphs were drawn in other colours.
TEST_F(TextDraw, APromisedBackgroundDrawsTheBlendedPixels) {
  const std::shared_ptr<const ResolvedFont> italic = GetFont({"Liberation Sans", -19, false, true});
  struct Case {
    std::string_view text;
    int x;
    std::optional<TRect> clip;
  };
  const Case cases[] = {{"9:05:07 PM", 4, std::nullopt},      {"AVA ffi", 2, std::nullopt},
                        {"e\u0301e\u0308", 10, std::nullopt}, {"12:59:59", -5, std::nullopt},
                        {"12:59:59", 100, std::nullopt},      {"21:05:07", 3, TRect{10, 8, 40, 20}}};
  for (const ResolvedFont* font : {font_.get(), italic.get()}) {
    for (const TColor background : {clWhite, kBlue}) {
      for (const TColor ink : {clRed, clBlack}) {
        for (const Case& c : cases) {
          SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(c.x));
          base::PixelBuffer blended(120, 40, background), copied(120, 40, background);
          const TRect clip = c.clip.value_or(blended.Bounds());
          font->Draw(blended, c.x, 5, c.text, ink, clip);
          font->Draw(copied, c.x, 5, c.text, ink, clip, std::nullopt, background);
          ExpectDifferencesOnlyInside(blended, copied, {});
        }
      }
    }
  }
}

TEST_F(TextDraw, UnderlineIsUnderTheChosenCharacterOnly) { ExpectUnderlineUnder("Time", 1, "T", "Ti"); }

TEST_F(TextDraw, UnderlinedCharIsCountedInCharactersNotBytes) {
  ExpectUnderlineUnder(
      "\xC3\xA4"
      "b",
      1, "\xC3\xA4",
      "\xC3\xA4"
      "b");
}

TEST_F(TextDraw, UnderlineBeyondTheTextDrawsNothing) {
  const base::PixelBuffer plain = Drawn("Time", 10, 5);
  const base::PixelBuffer underlined = Drawn("Time", 10, 5, std::nullopt, 4);
  ExpectDifferencesOnlyInside(plain, underlined, TRect{});
}

// A control character in a text, however it got there, is no letter: it
// shows no missing-glyph box and takes no room.
struct ControlCase {
  const char* name;
  std::string_view text;
};

void PrintTo(const ControlCase& c, std::ostream* out) { *out << c.name; }

class TextControlCharacters : public TextDraw, public testing::WithParamInterface<ControlCase> {};

TEST_P(TextControlCharacters, DrawNothingAndTakeNoRoom) {
  const std::string text = "12" + std::string(GetParam().text) + ":05";
  EXPECT_TRUE(CanShow(*font_, text));
  EXPECT_EQ(font_->Measure(text).width, font_->Measure("12:05").width);
  ExpectDifferencesOnlyInside(Drawn(text, 10, 5), Drawn("12:05", 10, 5), TRect{});
}

INSTANTIATE_TEST_SUITE_P(Controls, TextControlCharacters,
                         testing::Values(ControlCase{"LineFeed", "\n"}, ControlCase{"CarriageReturn", "\r"},
                                         ControlCase{"Tab", "\t"}, ControlCase{"StartOfHeading", "\x01"},
                                         ControlCase{"Escape", "\x1B"}, ControlCase{"Delete", "\x7F"},
                                         ControlCase{"NextLine", "\xC2\x85"},
                                         ControlCase{"Several", "\r\n\t\x01"}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
}  // namespace text
