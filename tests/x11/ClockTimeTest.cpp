// The clock's time display as the screen shows it: the real clock run at a
// fixed time of day (through libfaketime) writes that time in the label in the
// format of the user's locale, a 12-hour and a 24-hour one.
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/PixelBuffer.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/x11/ClockFixture.h"
#include "ui/text/ResolvedFont.h"

namespace x11test {
namespace {

constexpr const char* kFakeTimeLibrary = "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1";
// Without the "@" libfaketime holds the realtime clock still at this moment,
// so every tick writes the same text; the monotonic clock keeps running, so
// the clock's timer still falls due.
constexpr const char* kFixedTime = "2026-12-15 21:05:07";
constexpr std::uint32_t kRoot = 0x2e6db4;
// Label1 of the clock's form: 48,64 in the window, 22 high, red Arial bold
// with a character height of 19, no background of its own.
constexpr Point kLabel{kClockPosition.x + 48, kClockPosition.y + 64};
constexpr int kLabelHeight = 22;
// How far right of the label the screen is looked at: any text wider than
// the expected one would leave red there.
constexpr int kLookedAtWidth = 160;

bool IsRed(std::uint32_t pixel) { return pixel == clRed; }

// The text as the library draws it on white: fully covered pixels are pure
// red, untouched ones stay white.
base::PixelBuffer Reference(const std::string& utf8, int& width) {
  const auto font = text::GetFont({"Arial", -19, true});
  width = font->Measure(utf8).width;
  base::PixelBuffer bitmap(kLookedAtWidth, kLabelHeight, clWhite);
  font->Draw(bitmap, 0, 0, utf8, clRed, bitmap.Bounds());
  return bitmap;
}

struct RedColumns {
  int first = -1, last = -1;
  bool operator==(const RedColumns&) const = default;
};

template <typename PixelAt>
RedColumns FindRedColumns(PixelAt&& pixelAt) {
  RedColumns columns;
  for (int x = 0; x < kLookedAtWidth; ++x) {
    for (int y = 0; y < kLabelHeight; ++y) {
      if (!IsRed(pixelAt(x, y))) continue;
      if (columns.first < 0) columns.first = x;
      columns.last = x;
      break;
    }
  }
  return columns;
}

class X11ClockTimeTest : public X11ClockTest {
 protected:
  void SetUp() override {
    X11ClockTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    if (!std::filesystem::exists(kFakeTimeLibrary)) GTEST_SKIP() << "libfaketime is not installed";
  }

  // Starts the clock at the fixed time in `locale` and waits for its window.
  bool StartClockAt(const std::string& locale) {
    {
      // The clock started meanwhile inherits these.
      testing_support::ScopedEnvironment environment;
      Preload(environment, kFakeTimeLibrary);
      environment.Set("FAKETIME", kFixedTime);
      environment.Set("FAKETIME_DONT_FAKE_MONOTONIC", "1");
      environment.Set("TZ", "UTC");
      environment.Set("LC_ALL", locale);
      program_ = std::make_unique<ProgramProcess>(CLOCK_PROGRAM, server_.DisplayName());
    }
    if (!program_->Started()) return false;
    return Eventually([&] {
      const auto window = inspector_->FindClient(kClockTitle);
      return window != 0 && inspector_->Viewable(window);
    });
  }

  std::vector<std::uint32_t> ReadLabelArea() {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kLookedAtWidth) * kLabelHeight);
    for (int y = 0; y < kLabelHeight; ++y)
      for (int x = 0; x < kLookedAtWidth; ++x)
        pixels[static_cast<std::size_t>(y) * kLookedAtWidth + x] =
            inspector_->ScreenPixel(kLabel.x + x, kLabel.y + y);
    return pixels;
  }

  // Whether the screen's label area agrees with the reference: red exactly
  // where the reference is fully red, the root showing through exactly where
  // the reference is untouched, and nothing red to the right of the text.
  static int Mismatches(const std::vector<std::uint32_t>& screen, const base::PixelBuffer& reference) {
    int mismatches = 0;
    for (int y = 0; y < kLabelHeight; ++y) {
      for (int x = 0; x < kLookedAtWidth; ++x) {
        const std::uint32_t want = reference.Pixel(x, y);
        const std::uint32_t got = screen[static_cast<std::size_t>(y) * kLookedAtWidth + x];
        if (IsRed(want) != IsRed(got)) ++mismatches;
      }
    }
    return mismatches;
  }

  // The clock started in `locale` shows `expected`, and not `other`, once it
  // has ticked.
  void ExpectShown(const std::string& locale, const std::string& expected, const std::string& other) {
    inspector_->SetRootColour(kRoot);
    ASSERT_TRUE(StartClockAt(locale)) << "the clock never showed";
    int width = 0, otherWidth = 0;
    const base::PixelBuffer reference = Reference(expected, width);
    const base::PixelBuffer otherReference = Reference(other, otherWidth);
    ASSERT_GT(width, 0);
    ASSERT_LT(width, kLookedAtWidth);
    const RedColumns wanted = FindRedColumns([&](int x, int y) { return reference.Pixel(x, y); });
    const RedColumns otherColumns = FindRedColumns([&](int x, int y) { return otherReference.Pixel(x, y); });
    ASSERT_GE(wanted.first, 0);
    ASSERT_LT(wanted.last, width);
    ASSERT_NE(wanted, otherColumns) << "the two locales' texts cannot be told apart";

    // The first tick comes one second after the start; until then the label
    // says "Time".
    std::vector<std::uint32_t> screen;
    const bool shown = Eventually(
        [&] {
          screen = ReadLabelArea();
          return Mismatches(screen, reference) == 0;
        },
        6s);
    const RedColumns got = FindRedColumns(
        [&](int x, int y) { return screen[static_cast<std::size_t>(y) * kLookedAtWidth + x]; });
    EXPECT_TRUE(shown) << Mismatches(screen, reference) << " pixels differ from \"" << expected << "\"";
    EXPECT_EQ(got.first, wanted.first);
    EXPECT_EQ(got.last, wanted.last);
    EXPECT_NE(got, otherColumns);
    // The text lies on the form's see-through white, so the root shows
    // around the letters inside the label.
    int rootPixels = 0;
    for (int y = 0; y < kLabelHeight; ++y)
      for (int x = 0; x < width; ++x)
        if (screen[static_cast<std::size_t>(y) * kLookedAtWidth + x] == kRoot) ++rootPixels;
    EXPECT_GT(rootPixels, 0);
    // The time stands still, so later ticks leave the text as it is.
    EXPECT_TRUE(StillRunningAfterAWhile());
    EXPECT_EQ(Mismatches(ReadLabelArea(), reference), 0);
  }
};

INSTANTIATE_TEST_SUITE_P(X11, X11ClockTimeTest, kBareAndOpenbox, DesktopName);

TEST_P(X11ClockTimeTest, TwelveHourLocaleShowsTheFixedTimeWithPM) {
  ExpectShown("en_US.UTF-8", "09:05:07 PM", "21:05:07");
}

TEST_P(X11ClockTimeTest, TwentyFourHourLocaleShowsTheFixedTime) {
  ExpectShown("de_DE.UTF-8", "21:05:07", "09:05:07 PM");
}

}  // namespace
}  // namespace x11test
