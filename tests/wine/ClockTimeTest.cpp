// The time in the clock's label under Wine, in the format of the user's
// locale, which Wine takes from the process's LANG: 24-hour in de-DE,
// 12-hour with PM or AM in en-US. The real time runs on, so the label's
// fully red pixels are compared with those of the texts of the seconds
// around the look, drawn by the clock's own text engine in the same prefix,
// in the label's font and at its place as the clock's form scales them to
// this system's window font.
#include <cstdio>
#include <ctime>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/ScopedEnvironment.h"
#include "tests/wine/WineClockFixture.h"

namespace winetest {
namespace {

// How far right of the label the screen is looked at: any text wider than
// the expected one would leave red there.
constexpr int kLookedAtWidth = 160;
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

// Which pixels of a text are fully red, row after row.
struct RedPixels {
  int width = 0, height = 0;
  std::vector<bool> red;
  bool At(int x, int y) const { return x < width && red[static_cast<std::size_t>(y * width + x)]; }
};

// Wine's local time is the machine's, whose time zone Wine takes over.
std::string TextAt(std::time_t time, const char* format) {
  std::tm local{};
  localtime_r(&time, &local);
  char text[32];
  return std::string(text, std::strftime(text, sizeof text, format, &local));
}

// The texts as the label_text program draws them under Wine, and where the
// label is in the window.
struct LabelDrawing {
  Point place;
  std::vector<RedPixels> texts;
};

LabelDrawing Drawn(const std::vector<std::string>& texts, const std::string& displayName) {
  LabelDrawing drawing;
  const char* launcher = std::getenv("LABEL_TEXT_LAUNCHER");
  if (launcher == nullptr) return drawing;
  std::string command = "DISPLAY='" + displayName + "' '" + launcher + "'";
  for (const std::string& text : texts) command += " '" + text + "'";
  std::string output;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    for (std::size_t count; (count = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
      output.append(buffer, count);
    pclose(pipe);
  }
  std::istringstream lines(output);
  lines >> drawing.place.x >> drawing.place.y;
  for (RedPixels picture; lines >> picture.width >> picture.height; picture = {}) {
    for (std::string row;
         static_cast<int>(picture.red.size()) < picture.width * picture.height && lines >> row;)
      for (const char pixel : row) picture.red.push_back(pixel == '#');
    drawing.texts.push_back(picture);
  }
  return drawing;
}

int Mismatches(const std::vector<std::uint32_t>& screen, const RedPixels& text) {
  int mismatches = 0;
  for (int y = 0; y < text.height; ++y)
    for (int x = 0; x < kLookedAtWidth; ++x)
      mismatches += text.At(x, y) != (screen[static_cast<std::size_t>(y * kLookedAtWidth + x)] == 0xff0000);
  return mismatches;
}

class WineClockTimeTest : public WineClockTest, public testing::WithParamInterface<LocaleCase> {};

TEST_P(WineClockTimeTest, TheLabelShowsTheLocalTimeInTheLocalesFormat) {
  // Kept for the whole test: the drawing program runs in the same locale.
  testing_support::ScopedEnvironment environment;
  environment.Set("LANG", GetParam().lang);
  environment.Set("LC_ALL", std::nullopt);
  environment.Set("LC_MESSAGES", std::nullopt);
  ASSERT_NE(StartClock(), 0u);
  const std::time_t first = std::time(nullptr) - kSecondsBehind;
  std::vector<std::string> texts;
  for (int second = 0; second <= kSecondsBehind + kSecondsLookedFor; ++second)
    texts.push_back(TextAt(first + second, GetParam().format));
  const LabelDrawing label = Drawn(texts, DisplayName());
  const std::vector<RedPixels>& drawn = label.texts;
  ASSERT_EQ(drawn.size(), texts.size()) << "label_text drew nothing";
  const int height = drawn.front().height;
  const Point at{kClockPosition.x + label.place.x, kClockPosition.y + label.place.y};

  // The second of the text the label shows, if it is one of them.
  std::vector<std::uint32_t> screen;
  const auto shownSecond = [&]() -> std::optional<std::time_t> {
    const std::time_t before = std::time(nullptr);
    screen = inspector_->ScreenArea(at.x, at.y, kLookedAtWidth, height);
    const std::time_t after = std::time(nullptr);
    for (std::time_t second = before - kSecondsBehind; !screen.empty() && second <= after; ++second) {
      const auto index = static_cast<std::size_t>(second - first);
      if (index < drawn.size() && Mismatches(screen, drawn[index]) == 0) return second;
    }
    return std::nullopt;
  };
  // Until the first tick, a second after the start, the label says "Time".
  std::optional<std::time_t> shown;
  EXPECT_TRUE(Eventually([&] { return (shown = shownSecond()).has_value(); }, 4s))
      << "the label shows none of \"" << texts.front() << "\" to \"" << texts.back()
      << "\"; the last of them differs in " << Mismatches(screen, drawn.back()) << " pixels";
  if (!shown) return;
  // The next ticks show the later seconds.
  EXPECT_TRUE(Eventually(
      [&] {
        const auto later = shownSecond();
        return later && *later > *shown;
      },
      3s));
}

std::string LanguageName(const testing::TestParamInfo<LocaleCase>& locale) {
  return std::string(locale.param.lang).substr(0, 2);
}

INSTANTIATE_TEST_SUITE_P(Wine, WineClockTimeTest, testing::ValuesIn(kLocales), LanguageName);

}  // namespace
}  // namespace winetest
