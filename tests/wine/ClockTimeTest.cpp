// The time in the clock's label under Wine, in the format of the user's
// locale, which Wine takes from the process's LANG: 24-hour in de-DE,
// 12-hour with PM or AM in en-US. The real time runs on, so the screen is
// compared with the clock window as the clock draws it with the times of
// the seconds around the look (clock_frames, in the same prefix): pure red
// exactly where one of them has it. The window's shape is then exactly that
// frame's colour key, the time's letters and the button included.
#include <ctime>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/ScopedEnvironment.h"
#include "tests/wine/ClockFrames.h"
#include "tests/wine/ShapeProbe.h"
#include "tests/wine/WineClockFixture.h"

namespace winetest {
namespace {

// The label shows the time of its last tick, up to a second old, and the
// screen is read a little after it was drawn.
constexpr int kSecondsBehind = 2;
constexpr int kSecondsLookedFor = 15;

struct LocaleCase {
  const char* lang;
  // The expected text, for strftime in the C locale.
  const char* format;
};

const LocaleCase kLocales[] = {
    {"de_DE.UTF-8", "%H:%M:%S"},
    // Without a leading zero for the hour.
    {"en_US.UTF-8", "%-I:%M:%S %p"},
};

// Wine's local time is the machine's, whose time zone Wine takes over.
std::string TextAt(std::time_t time, const char* format) {
  std::tm local{};
  localtime_r(&time, &local);
  char text[32];
  return std::string(text, std::strftime(text, sizeof text, format, &local));
}

int RedMismatches(const std::vector<std::uint32_t>& screen, const ClockFrame& frame) {
  int mismatches = 0;
  for (int y = 0; y < frame.height; ++y)
    for (int x = 0; x < frame.width; ++x)
      mismatches += frame.Red(x, y) != (screen[static_cast<std::size_t>(y * frame.width + x)] == 0xff0000);
  return mismatches;
}

// The pixels where the shape is not the frame's colour key; the first few
// are written to `report`.
int ShapeMismatches(const ShapeProbe& shape, const ClockFrame& frame, std::ostream& report) {
  int mismatches = 0;
  for (int y = 0; y < frame.height; ++y)
    for (int x = 0; x < frame.width; ++x) {
      if (shape.Contains(x, y) != frame.Keyed(x, y)) continue;
      if (mismatches++ < 5) report << " " << x << "," << y << (frame.Keyed(x, y) ? " shown;" : " hidden;");
    }
  return mismatches;
}

class WineClockTimeTest : public WineClockTest, public testing::WithParamInterface<LocaleCase> {};

TEST_P(WineClockTimeTest, TheLabelShowsTheLocalTimeInTheLocalesFormatAndTheShapeFollowsIt) {
  // Kept for the whole test: the drawing program runs in the same locale.
  testing_support::ScopedEnvironment environment;
  environment.Set("LANG", GetParam().lang);
  environment.Set("LC_ALL", std::nullopt);
  environment.Set("LC_MESSAGES", std::nullopt);
  const auto window = StartClock();
  ASSERT_NE(window, 0u);
  const std::time_t first = std::time(nullptr) - kSecondsBehind;
  std::vector<std::string> texts;
  for (int second = 0; second <= kSecondsBehind + kSecondsLookedFor; ++second)
    texts.push_back(TextAt(first + second, GetParam().format));
  const std::vector<ClockFrame> frames = DrawClockFrames(texts, DisplayName());
  ASSERT_EQ(frames.size(), texts.size()) << "clock_frames drew nothing";
  ASSERT_EQ(frames.front().width, kClockSize.x);
  ASSERT_EQ(frames.front().height, kClockSize.y);

  // The second whose frame the screen shows, if it is one of them.
  std::vector<std::uint32_t> screen;
  const auto shownSecond = [&]() -> std::optional<std::time_t> {
    const std::time_t before = std::time(nullptr);
    screen = inspector_->ScreenArea(kClockPosition.x, kClockPosition.y, kClockSize.x, kClockSize.y);
    const std::time_t after = std::time(nullptr);
    for (std::time_t second = before - kSecondsBehind; !screen.empty() && second <= after; ++second) {
      const auto index = static_cast<std::size_t>(second - first);
      if (index < frames.size() && RedMismatches(screen, frames[index]) == 0) return second;
    }
    return std::nullopt;
  };
  // Until the first tick, a second after the start, the label says "Time".
  std::optional<std::time_t> shown;
  EXPECT_TRUE(Eventually([&] { return (shown = shownSecond()).has_value(); }, 4s))
      << "the screen shows none of \"" << texts.front() << "\" to \"" << texts.back()
      << "\"; the last of them differs in " << RedMismatches(screen, frames.back()) << " pixels";
  if (!shown) return;
  // The next ticks show the later seconds.
  EXPECT_TRUE(Eventually(
      [&] {
        const auto later = shownSecond();
        return later && *later > *shown;
      },
      3s));

  // A tick between reading the shape and the screen would pair the shape
  // with the wrong frame, so a mismatch is looked at again.
  ASSERT_TRUE(ShapeSet(window));
  std::ostringstream report;
  EXPECT_TRUE(Eventually(
      [&] {
        const ShapeProbe shape(DisplayName(), window);
        const auto second = shownSecond();
        report.str("");
        return second &&
               ShapeMismatches(shape, frames[static_cast<std::size_t>(*second - first)], report) == 0;
      },
      3s))
      << "first:" << report.str();
}

std::string LanguageName(const testing::TestParamInfo<LocaleCase>& locale) {
  return std::string(locale.param.lang).substr(0, 2);
}

INSTANTIATE_TEST_SUITE_P(Wine, WineClockTimeTest, testing::ValuesIn(kLocales), LanguageName);

}  // namespace
}  // namespace winetest
