// The label's caption: an equal text changes nothing, tabs expand to stops,
// line breaks begin lines, "&" marks a mnemonic, and the label paints white
// with red letters.
#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <vector>

#include "backend/headless/HeadlessBackend.h"
#include "tests/support/TestForm.h"
#include "ui/Application.h"
#include "ui/Label.h"
#include "ui/text/ResolvedFont.h"

using backend::HeadlessBackend;
using testing_support::TTestForm;

namespace {

class CountingLabel : public TLabel {
 public:
  using TLabel::TLabel;
  int textChanges = 0;
  TRect painted;  // what its paints since the last look covered, in its coordinates

  void Paint(core::Canvas& canvas) override {
    painted = painted.Union(canvas.ClipRect());
    TLabel::Paint(canvas);
  }

 protected:
  void TextChanged() override {
    ++textChanges;
    TLabel::TextChanged();
  }
};

class LabelCaption : public testing::Test {
 protected:
  void SetUp() override {
    TTestForm::ResetHandlers();
    app = std::make_unique<TApplication>(backend, "/usr/bin/clock", resources);
    app->CreateForm(form);
    label = new CountingLabel(form);
    label->SetParent(form);
    label->SetBounds(4, 4, 10, 10);
    label->Font().SetName("Arial");
    label->Font().SetHeight(-12);
    label->Font().SetStyle(fsBold);
    label->Font().SetColor(clRed);
    form->Show();
    Paint();
  }
  void TearDown() override {
    app.reset();
    TTestForm::ResetHandlers();
  }

  void Paint() { app->System().UpdateWindow(form->Handle()); }
  int Presents() const { return backend.Window(form->Handle().BackendId())->presents; }
  const text::ResolvedFont& Font() const { return label->Font().Resolved(); }

  // The label's pixels are exactly white with the pieces drawn in red at their places.
  struct Piece {
    std::string_view text;
    int x;
    std::optional<std::size_t> underlinedChar;
    int y = 0;
  };
  void ExpectLabelShows(std::span<const Piece> pieces) {
    base::PixelBuffer expected(label->Width(), label->Height(), clWhite);
    for (const Piece& piece : pieces) {
      Font().Draw(expected, piece.x, piece.y, piece.text, clRed, expected.Bounds(), piece.underlinedChar);
    }
    const auto* window = backend.Window(form->Handle().BackendId());
    ASSERT_LE(label->BoundsRect().Right, window->bounds.width);
    for (int y = 0; y < label->Height(); ++y) {
      for (int x = 0; x < label->Width(); ++x) {
        const std::size_t at =
            static_cast<std::size_t>(y + label->Top()) * window->bounds.width + x + label->Left();
        ASSERT_EQ(window->pixels[at], expected.Pixel(x, y)) << "at " << x << "," << y;
      }
    }
  }
  void ExpectLabelShows(std::initializer_list<Piece> pieces) { ExpectLabelShows(std::span(pieces)); }

  HeadlessBackend backend;
  ui::ResourceTable resources = testing_support::TestFormResources();
  std::unique_ptr<TApplication> app;
  TTestForm* form = nullptr;
  CountingLabel* label = nullptr;
};

TEST_F(LabelCaption, AnEqualTextNeitherMeasuresNorRepaints) {
  label->SetCaption("12:05");
  Paint();
  const int changes = label->textChanges, presents = Presents();
  label->SetCaption(std::string("12:05"));
  Paint();
  EXPECT_EQ(label->textChanges, changes);
  EXPECT_EQ(Presents(), presents);
}

TEST_F(LabelCaption, OnlyThePixelsThatChangedGoToTheScreen) {
  label->SetCaption("12:05");
  Paint();
  label->SetCaption("12:06");
  Paint();
  const auto& sent = backend.Window(form->Handle().BackendId())->lastPresented;
  ASSERT_EQ(sent.size(), 1u);
  // The last digit, give or take the pixel its antialiasing reaches over.
  const int digitLeft = label->Left() + Font().Measure("12:0").width;
  EXPECT_GE(sent[0].x, digitLeft - 1);
  EXPECT_LE(sent[0].x + sent[0].width, label->BoundsRect().Right);
  ExpectLabelShows({{"12:06", 0, std::nullopt}});

  // Painting the same pixels again sends nothing.
  const int presents = Presents();
  label->Invalidate();
  Paint();
  EXPECT_EQ(Presents(), presents);
}

// What a new caption repaints and presents: on one line, only the cells of
// the glyphs that differ from the last caption's (as the text engine places
// them); where the label's size changes, all of it.
struct CaptionChange {
  const char* name;
  std::string before, after;
  bool resized;
};

void PrintTo(const CaptionChange& c, std::ostream* out) { *out << c.name; }

class LabelDamage : public LabelCaption, public testing::WithParamInterface<CaptionChange> {};

TEST_P(LabelDamage, RepaintsAndPresentsOnlyTheCellsOfTheGlyphsThatChanged) {
  const CaptionChange& change = GetParam();
  label->SetCaption(change.before);
  Paint();
  std::vector<text::GlyphCell> before, after;
  Font().Cells(change.before, before);
  Font().Cells(change.after, after);
  const TRect cells = text::ChangedCells(before, after);
  label->painted = {};
  label->SetCaption(change.after);
  Paint();
  const TRect whole{0, 0, label->Width(), label->Height()};
  EXPECT_EQ(label->painted, change.resized ? whole : cells.Intersect(whole));
  ExpectLabelShows({{change.after, 0, std::nullopt}});

  // Every pixel that changed lies in those cells, and exactly those went to the screen.
  base::PixelBuffer old(label->Width(), label->Height(), clWhite), now(label->Width(), label->Height(), clWhite);
  Font().Draw(old, 0, 0, change.before, clRed, old.Bounds());
  Font().Draw(now, 0, 0, change.after, clRed, now.Bounds());
  TRect differing;
  for (int y = 0; y < now.Height(); ++y)
    for (int x = 0; x < now.Width(); ++x)
      if (old.Pixel(x, y) != now.Pixel(x, y)) differing = differing.Union(TRect::FromSize(x, y, 1, 1));
  if (change.resized) return;
  EXPECT_EQ(differing.Intersect(cells), differing);
  const auto& sent = backend.Window(form->Handle().BackendId())->lastPresented;
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(TRect::FromSize(sent[0].x, sent[0].y, sent[0].width, sent[0].height),
            differing.Offset(label->Left(), label->Top()));
}

INSTANTIATE_TEST_SUITE_P(
    Label, LabelDamage,
    testing::Values(CaptionChange{"OneDigit", "12:34:56", "12:34:57", false},
                    CaptionChange{"AllDigits", "12:34:56", "65:43:21", false},
                    CaptionChange{"SameWidth", "1:00", "2:00", false},
                    CaptionChange{"Wider", "9:59:59", "10:00:00", true},
                    CaptionChange{"Narrower", "10:00:00", "9:59:59", true},
                    CaptionChange{"RightToLeft", "\u05e9\u05dc\u05d5\u05dd 1", "\u05e9\u05dc\u05d5\u05dd 2", false}),
    [](const testing::TestParamInfo<CaptionChange>& change) { return std::string(change.param.name); });

TEST_F(LabelCaption, ANewTextIsMeasuredFromTheFixedLeftAndTopEdges) {
  label->SetCaption("12:05:07 PM");
  EXPECT_EQ(label->BoundsRect(),
            TRect::FromSize(4, 4, Font().Measure("12:05:07 PM").width, Font().LineHeight()));
  label->SetCaption("1:00");
  EXPECT_EQ(label->BoundsRect(), TRect::FromSize(4, 4, Font().Measure("1:00").width, Font().LineHeight()));
}

TEST_F(LabelCaption, PaintsWhiteWithRedLettersAndNoBox) {
  label->SetCaption("9:05");
  Paint();
  ExpectLabelShows({{"9:05", 0, std::nullopt}});
}

TEST_F(LabelCaption, TabsExpandToStopsEveryEightAverageCharacterWidths) {
  const int stop = 8 * Font().AverageCharWidth();
  ASSERT_GT(stop, Font().Measure("ab").width);
  label->SetCaption("ab\tc");
  EXPECT_EQ(label->Width(), stop + Font().Measure("c").width);
  label->SetCaption("\t\tc");
  EXPECT_EQ(label->Width(), 2 * stop + Font().Measure("c").width);
  // A piece that reaches past a stop goes on to the next one.
  const std::string wide = "WWWWWWWWWW";
  ASSERT_GT(Font().Measure(wide).width, stop);
  label->SetCaption(wide + "\tc");
  EXPECT_EQ(label->Width(), (Font().Measure(wide).width / stop + 1) * stop + Font().Measure("c").width);
  label->SetCaption("ab\t");
  EXPECT_EQ(label->Width(), stop);
  Paint();
  ExpectLabelShows({{"ab", 0, std::nullopt}});
}

TEST_F(LabelCaption, AnAmpersandIsNotDrawnAndUnderlinesTheNextCharacter) {
  label->SetCaption("a&m");
  EXPECT_EQ(label->Width(), Font().Measure("am").width);
  Paint();
  ExpectLabelShows({{"am", 0, 1}});
}

TEST_F(LabelCaption, TwoAmpersandsDrawOne) {
  label->SetCaption("a&&m");
  EXPECT_EQ(label->Width(), Font().Measure("a&m").width);
  Paint();
  ExpectLabelShows({{"a&m", 0, std::nullopt}});
}

TEST_F(LabelCaption, TheUnderlineFollowsItsCharacterPastATab) {
  label->SetCaption("a\t&pm");
  const int stop = 8 * Font().AverageCharWidth();
  EXPECT_EQ(label->Width(), stop + Font().Measure("pm").width);
  Paint();
  ExpectLabelShows({{"a", 0, std::nullopt}, {"pm", stop, 0}});
}

TEST_F(LabelCaption, TabsAndLineBreaksTogether) {
  const int stop = 8 * Font().AverageCharWidth();
  label->SetCaption("a\tb\nc\t&d");
  EXPECT_EQ(label->Width(), stop + std::max(Font().Measure("b").width, Font().Measure("d").width));
  EXPECT_EQ(label->Height(), 2 * Font().LineHeight());
  Paint();
  const int line = Font().LineHeight();
  ExpectLabelShows({{"a", 0, std::nullopt},
                    {"b", stop, std::nullopt},
                    {"c", 0, std::nullopt, line},
                    {"d", stop, 0, line}});
}

// A line break in the caption, as a time separator or in an AM/PM string
// can bring one: the label takes the size of all its lines and draws each
// at its place, never the break itself.
struct LinesCase {
  const char* name;
  std::string caption;
  std::vector<std::string_view> lines;  // as drawn
  std::optional<std::size_t> underlinedLine, underlinedChar;
};

void PrintTo(const LinesCase& c, std::ostream* out) { *out << c.name; }

class LabelLines : public LabelCaption, public testing::WithParamInterface<LinesCase> {};

TEST_P(LabelLines, EachLineIsDrawnBelowThePrevious) {
  const LinesCase& c = GetParam();
  label->SetCaption(c.caption);
  int widest = 0;
  std::vector<Piece> pieces;
  for (std::size_t i = 0; i < c.lines.size(); ++i) {
    widest = std::max(widest, Font().Measure(c.lines[i]).width);
    const auto underlined = c.underlinedLine == i ? c.underlinedChar : std::nullopt;
    pieces.push_back({c.lines[i], 0, underlined, static_cast<int>(i) * Font().LineHeight()});
  }
  EXPECT_EQ(label->BoundsRect(),
            TRect::FromSize(4, 4, widest, static_cast<int>(c.lines.size()) * Font().LineHeight()));
  Paint();
  ExpectLabelShows(pieces);
}

INSTANTIATE_TEST_SUITE_P(
    Breaks, LabelLines,
    testing::Values(LinesCase{"LineFeedSeparator", "9\n05\n07", {"9", "05", "07"}},
                    LinesCase{"CarriageReturnLineFeed", "12:05\r\n07 PM", {"12:05", "07 PM"}},
                    LinesCase{"LineFeedCarriageReturn", "12:05\n\r07 PM", {"12:05", "07 PM"}},
                    LinesCase{"LoneCarriageReturn", "12:05\r07", {"12:05", "07"}},
                    LinesCase{"TwoLineFeeds", "12\n\n05", {"12", "", "05"}},
                    LinesCase{"TwoCarriageReturns", "12\r\r05", {"12", "", "05"}},
                    LinesCase{"AtTheEnd", "9:05:07 PM\n", {"9:05:07 PM", ""}},
                    LinesCase{"AtTheStart", "\n9:05:07", {"", "9:05:07"}},
                    LinesCase{"MnemonicOnTheSecondLine", "9:05\r\n&pm", {"9:05", "pm"}, 1, 0},
                    LinesCase{"MnemonicAfterABreak", "a\nb&c", {"a", "bc"}, 1, 1}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(LabelMnemonic, ResolvesTheMarkers) {
  MnemonicText shown;
  ResolveMnemonic("&Close", shown);
  EXPECT_EQ(shown.text, "Close");
  EXPECT_EQ(shown.underlinedChar, 0u);
  ResolveMnemonic("\xC3\xA4&b", shown);  // counted in characters
  EXPECT_EQ(shown.text,
            "\xC3\xA4"
            "b");
  EXPECT_EQ(shown.underlinedChar, 1u);
  ResolveMnemonic("a&&b&c&d", shown);  // only the first single one underlines
  EXPECT_EQ(shown.text, "a&bcd");
  EXPECT_EQ(shown.underlinedChar, 3u);
  ResolveMnemonic("ab&", shown);  // nothing after it to underline
  EXPECT_EQ(shown.text, "ab&");
  EXPECT_EQ(shown.underlinedChar, std::nullopt);
}

}  // namespace
