// AM and PM strings in other scripts: drawn with a font that has their
// letters, never as missing-glyph boxes, when such a font is installed.
#include <gtest/gtest.h>

#include <string>

#include "base/Utf8.h"
#include "tests/text/freetype/LiberationFonts.h"
#include "tests/time/TimeDisplay.h"
#include "ui/text/ResolvedFont.h"

using backend::HeadlessBackend;
using testing_support::TimeDisplayRun;
using testing_support::TimeOfDay;
using namespace std::chrono_literals;

namespace {

struct ScriptCase {
  const char* name;
  const char* locale;
  std::string marker;  // the PM string
  std::string text;    // at 21:05:07
};

void PrintTo(const ScriptCase& c, std::ostream* out) { *out << c.name; }

class TimeDisplayScripts : public testing::TestWithParam<ScriptCase> {};

// Red ink in a column range of the label: its letters are drawn there.
int RedInk(const backend::HeadlessBackend::WindowState& window, const TLabel& label, int from, int to) {
  int ink = 0;
  for (int y = label.Top(); y < label.Top() + label.Height(); ++y) {
    for (int x = label.Left() + from; x < label.Left() + to; ++x) {
      const std::uint32_t pixel = window.pixels[static_cast<std::size_t>(y) * window.bounds.width + x];
      if (pixel != clWhite && (pixel >> 16) == 255) ++ink;
    }
  }
  return ink;
}

TEST_P(TimeDisplayScripts, TheMarkerIsDrawnInAFontThatHasItsLetters) {
  const ScriptCase& c = GetParam();
  std::size_t pos = 0;
  if (!text::MatchFallbackFile(base::NextCodePoint(c.marker, pos), true, false)) {
    GTEST_SKIP() << "no installed font has the letters of " << c.locale << " (the test setup installs one)";
  }
  TimeDisplayRun clock(TimeOfDay(21, 5, 6, 500), c.locale);
  clock.WaitFor(1000ms);
  clock.Then([&](HeadlessBackend&) {
    TLabel& label = TimeDisplayRun::Label();
    ASSERT_EQ(label.Caption(), c.text);
    const text::ResolvedFont& font = label.Font().Resolved();
    EXPECT_TRUE(text::CanShow(font, c.text));
    EXPECT_EQ(label.Width(), font.Measure(c.text).width);
    // The marker's own part of the label has letters in it.
    const int markerStart = c.text.starts_with(c.marker) ? 0 : label.Width() - font.Measure(c.marker).width;
    const int markerEnd = markerStart + font.Measure(c.marker).width;
    EXPECT_GT(markerEnd - markerStart, 10);
    EXPECT_GT(RedInk(clock.Window(), label, markerStart, markerEnd), 20);
  });
  clock.Run();
}

INSTANTIATE_TEST_SUITE_P(Markers, TimeDisplayScripts,
                         testing::Values(ScriptCase{"Tamil", "ta_IN.UTF-8", "மாலை", "மாலை 09:05:07"},
                                         ScriptCase{"Amharic", "am_ET.UTF-8", "ከሰዓት", "9:05:07 ከሰዓት"},
                                         ScriptCase{"Arabic", "ar_EG.UTF-8", "م", "09:05:07 م"}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
