// The GDI engine's sizes: the font's metrics, what a text measures, and
// that the measure is what drawing covers.
#include <gtest/gtest.h>

#include "base/Exceptions.h"
#include "tests/text/gdi/Pictures.h"

namespace text {
namespace {

// Ranges rather than values: the family GDI picks for a name differs
// between Windows (Arial itself) and Wine (Liberation Sans, metric-compatible).
struct ExpectedMetrics {
  FontRequest request;
  int minLineHeight, maxLineHeight;
  int minAscent, maxAscent;
};

const ExpectedMetrics kMetrics[] = {
    {{"Arial", -19, true}, 21, 23, 17, 18},
    {{"Arial", -19}, 21, 23, 17, 18},
    {{"MS Sans Serif", -11}, 12, 14, 10, 11},
    {{"Arial", 22, true}, 21, 22, 17, 18},  // a cell height
};

TEST(GdiFont, MetricsAreThoseOfTheRequestedSize) {
  for (const ExpectedMetrics& expected : kMetrics) {
    SCOPED_TRACE(expected.request.name + " " + std::to_string(expected.request.height));
    const auto font = OpenFont(expected.request);
    EXPECT_GE(font->LineHeight(), expected.minLineHeight);
    EXPECT_LE(font->LineHeight(), expected.maxLineHeight);
    EXPECT_GE(font->Ascent(), expected.minAscent);
    EXPECT_LE(font->Ascent(), expected.maxAscent);
    EXPECT_GT(font->AverageCharWidth(), font->Measure("i").width);
    EXPECT_LT(font->AverageCharWidth(), font->Measure("W").width);
    EXPECT_EQ(font->Measure("Time").height, font->LineHeight());
  }
}

TEST(GdiFont, BoldIsWider) {
  EXPECT_GT(OpenFont({"Arial", -19, true})->Measure("12:05:07 PM").width,
            OpenFont({"Arial", -19})->Measure("12:05:07 PM").width);
}

// A text and where it may be cut into pieces that are measured apart, as a
// label measures the pieces between its tabs.
struct Pieces {
  std::string_view left, right;
};

constexpr Pieces kPieces[] = {
    {"12:05", ":07 PM"}, {"Ti", "me"}, {"AV", "AW"}, {"Wednesday, ", "March 4"}, {"f", "ifi"}, {"", "Time"},
};

TEST(GdiFont, LatinWidthIsTheSumOfItsPieces) {
  const auto font = OpenFont({"Arial", -19, true});
  for (const Pieces& pieces : kPieces) {
    const std::string whole = std::string(pieces.left) + std::string(pieces.right);
    SCOPED_TRACE(whole);
    EXPECT_EQ(font->Measure(whole).width,
              font->Measure(pieces.left).width + font->Measure(pieces.right).width);
  }
}

TEST(GdiFont, DrawingCoversWhatWasMeasured) {
  const auto font = OpenFont({"Arial", -19, true});
  for (const std::string_view text : {"Time", "12:05:07 PM", "MMM", "1"}) {
    SCOPED_TRACE(text);
    const int width = font->Measure(text).width;
    const TRect ink = InkBounds(Picture(*font, text));
    // Antialiasing may put a pixel of ink just past either end of the advances.
    EXPECT_GE(ink.Left, kRoom - 1);
    EXPECT_LE(ink.Right, kRoom + width + 1);
    EXPECT_GE(ink.Width(), width - 4);
    EXPECT_GE(ink.Top, kRoom);
    EXPECT_LE(ink.Bottom, kRoom + font->LineHeight());
  }
}

// Each text measures and draws as it does without its control characters.
struct WithControls {
  std::string_view text, shown;
};

constexpr WithControls kControls[] = {
    {"12:05\t07", "12:0507"}, {"\r\nTime\n", "Time"},
    {"12\x7F:05", "12:05"},   {"AM\xC2\x85PM", "AMPM"},  // U+0085, a C1 control
    {"\x01\x1F", ""},
};

TEST(GdiFont, ControlCharactersTakeNoRoomAndDrawNothing) {
  const auto font = OpenFont({"Arial", -19, true});
  for (const WithControls& controls : kControls) {
    SCOPED_TRACE(controls.shown);
    EXPECT_EQ(font->Measure(controls.text).width, font->Measure(controls.shown).width);
    EXPECT_TRUE(SamePixels(Picture(*font, controls.text), Picture(*font, controls.shown)));
  }
}

TEST(GdiFont, ZeroHeightIsRejected) { EXPECT_THROW(OpenFont({"Arial", 0}), Exception); }

TEST(GdiFont, AnUnknownOrEmptyNameGivesTheDefaultFont) {
  for (const char* name : {"", "No Such Family Anywhere"}) {
    SCOPED_TRACE(name);
    const auto font = OpenFont({name, -19});
    EXPECT_GT(font->LineHeight(), 15);
    EXPECT_GT(font->Measure("Time").width, 20);
    EXPECT_GT(InkCount(Picture(*font, "Time")), 50);
  }
}

}  // namespace
}  // namespace text
