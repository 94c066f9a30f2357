// What the GDI engine puts on the target: greyscale coverage blended in the
// requested colour, only inside the clip, and the mnemonic's underline.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/text/gdi/Pictures.h"
#include "ui/text/BlendGlyph.h"

namespace text {
namespace {

// Whether the pixel is the paper and the ink mixed in some proportion, to
// within rounding: ClearType would leave channels mixed in different ones.
bool IsBlendOfPaperAndInk(TColor pixel) {
  for (unsigned coverage = 0; coverage <= 255; ++coverage) {
    const TColor blend = BlendCoverage(kPaper, kInk, coverage);
    bool close = true;
    for (int shift = 0; shift <= 16; shift += 8) {
      close = close && std::abs(static_cast<int>((pixel >> shift) & 0xFF) -
                                static_cast<int>((blend >> shift) & 0xFF)) <= 1;
    }
    if (close) return true;
  }
  return false;
}

TEST(GdiDraw, EveryPixelLiesBetweenPaperAndInk) {
  const auto font = OpenFont({"Arial", -19, true});
  for (const std::string_view text :
       {"12:05:07 PM", "Wednesday", "\xE0\xAE\xAE\xE0\xAE\xBE\xE0\xAE\xB2\xE0\xAF\x88"}) {
    SCOPED_TRACE(text);
    const base::PixelBuffer picture = Picture(*font, text);
    int partial = 0;
    for (int y = 0; y < picture.Height(); ++y) {
      for (int x = 0; x < picture.Width(); ++x) {
        const TColor pixel = picture.Pixel(x, y);
        ASSERT_TRUE(IsBlendOfPaperAndInk(pixel)) << x << "," << y << " is " << std::hex << pixel;
        partial += pixel != kPaper && pixel != kInk;
      }
    }
    EXPECT_GT(partial, 10) << "the edges are antialiased";
  }
}

TEST(GdiDraw, OnlyTheClipIsTouched) {
  const auto font = OpenFont({"Arial", -19, true});
  const std::string_view text = "12:05:07 PM";
  const base::PixelBuffer whole = Picture(*font, text);
  const TRect clips[] = {
      {kRoom, kRoom, kRoom + 30, kRoom + 40},           // the left end
      {kRoom + 20, kRoom + 5, kRoom + 60, kRoom + 12},  // a band in the middle
      {kRoom + 50, 0, whole.Width(), whole.Height()},   // the right end
      {0, 0, 0, 0},
  };
  for (const TRect& clip : clips) {
    SCOPED_TRACE(std::to_string(clip.Left) + "," + std::to_string(clip.Top));
    base::PixelBuffer clipped(whole.Width(), whole.Height(), kPaper);
    font->Draw(clipped, kRoom, kRoom, text, kInk, clip);
    for (int y = 0; y < whole.Height(); ++y) {
      for (int x = 0; x < whole.Width(); ++x) {
        // Inside, the pixels are those of the whole line.
        const TColor expected = clip.Contains({x, y}) ? whole.Pixel(x, y) : kPaper;
        ASSERT_EQ(clipped.Pixel(x, y), expected) << x << "," << y;
      }
    }
  }
}

TEST(GdiDraw, DrawingBeyondTheTargetIsCut) {
  const auto font = OpenFont({"Arial", -19, true});
  base::PixelBuffer small(20, 10, kPaper);
  font->Draw(small, -15, -5, "12:05:07 PM", kInk, {-100, -100, 100, 100});
  EXPECT_GT(InkCount(small), 0);
}

// The underlined character, counted in characters of the text as given, and
// the text before it.
struct Mnemonic {
  std::string_view text;
  std::size_t underlined;
  std::string_view before, character;
};

constexpr Mnemonic kMnemonics[] = {
    {"Time", 1, "T", "i"},
    {"Time", 0, "", "T"},
    {"\tClose", 2, "C", "l"},  // the tab counts as a character
    {"Gr\xC3\xBC\xC3\x9F"
     "e",
     3, "Gr\xC3\xBC", "\xC3\x9F"},  // two-byte characters count once
};

TEST(GdiDraw, TheUnderlineIsAsWideAsItsCharacterAndBelowTheBaseline) {
  const auto font = OpenFont({"Arial", -19, true});
  for (const Mnemonic& mnemonic : kMnemonics) {
    SCOPED_TRACE(std::string(mnemonic.text) + " " + std::to_string(mnemonic.underlined));
    const base::PixelBuffer plain = Picture(*font, mnemonic.text);
    const base::PixelBuffer underlined = Picture(*font, mnemonic.text, mnemonic.underlined);
    TRect changed;
    for (int y = 0; y < plain.Height(); ++y) {
      for (int x = 0; x < plain.Width(); ++x) {
        if (plain.Pixel(x, y) != underlined.Pixel(x, y)) changed = changed.Union(TRect::FromSize(x, y, 1, 1));
      }
    }
    const int left = kRoom + font->Measure(mnemonic.before).width;
    EXPECT_EQ(changed.Left, left);
    EXPECT_EQ(changed.Right, left + font->Measure(mnemonic.character).width);
    EXPECT_GT(changed.Top, kRoom + font->Ascent() - 1);
    EXPECT_LE(changed.Bottom, kRoom + font->LineHeight());
    EXPECT_EQ(underlined.Pixel((changed.Left + changed.Right) / 2, changed.Top), kInk);
  }
}

TEST(GdiDraw, AnUnderlinedControlOrAPastTheEndIndexDrawsNoUnderline) {
  const auto font = OpenFont({"Arial", -19, true});
  const base::PixelBuffer plain = Picture(*font, "\tTime");
  EXPECT_TRUE(SamePixels(Picture(*font, "\tTime", 0), plain));
  EXPECT_TRUE(SamePixels(Picture(*font, "\tTime", 5), plain));
}

}  // namespace
}  // namespace text
