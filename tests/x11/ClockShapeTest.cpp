// The clock on the real screen: only the orange disc, the time text and the
// Close button are shown and take the pointer; the black parts of the
// picture show and pass clicks to whatever lies beneath.
#include <cstdint>
#include <sstream>
#include <thread>

#include "tests/x11/ClockFixture.h"
#include "tests/x11/StoredPicture.h"
#include "tests/x11/WindowBeneath.h"

namespace x11test {
namespace {

constexpr std::uint32_t kRoot = 0x2e6db4;
constexpr std::uint32_t kBeneath = 0x3cb043;

// The time text may grow to the right of where it starts, and the button
// is never see-through; neither is part of the check.
bool LabelOrButton(int x, int y) {
  const bool label = x >= 40 && y >= 60 && y <= 90;
  const bool button = x >= 112 && x < 112 + 65 && y >= 128 && y < 128 + 41;
  return label || button;
}

class X11ClockShapeTest : public X11ClockTest {
 protected:
  // The picture's points where the screen does not show what it should:
  // the root colour at black, the picture's colour at orange.
  std::string Mismatches(const StoredPicture& picture) {
    const std::vector<std::uint32_t> screen =
        inspector_->ScreenArea(kClockPosition.x, kClockPosition.y, kClockSize.x, kClockSize.y);
    if (screen.empty()) return "no image";
    std::ostringstream report;
    int count = 0;
    for (int y = 0; y < kClockSize.y; ++y)
      for (int x = 0; x < kClockSize.x; ++x) {
        if (LabelOrButton(x, y)) continue;
        const std::uint32_t expected = picture.Black(x, y) ? kRoot : picture.Colour(x, y);
        const std::uint32_t seen = screen[static_cast<std::size_t>(y * kClockSize.x + x)];
        if (seen != expected && count++ < 5)
          report << std::hex << " at " << std::dec << x << "," << y << std::hex << ": 0x" << seen
                 << " instead of 0x" << expected << ";";
      }
    return count == 0 ? "" : std::to_string(count) + " points, first" + report.str();
  }

  bool Moved(Inspector::Handle window) { return inspector_->RootPosition(window) != kClockPosition; }
};

INSTANTIATE_TEST_SUITE_P(X11, X11ClockShapeTest, kEveryDesktop, DesktopName);

TEST_P(X11ClockShapeTest, ShowsTheRootAtBlackAndThePictureAtOrange) {
  const StoredPicture picture;
  ASSERT_TRUE(picture.Loaded()) << CLOCK_PICTURE;
  ASSERT_EQ(picture.Width(), kClockSize.x);
  ASSERT_EQ(picture.Height(), kClockSize.y);
  inspector_->SetRootColour(kRoot);
  ASSERT_NE(StartClock(), 0u);
  std::string mismatches;
  EXPECT_TRUE(Eventually([&] { return (mismatches = Mismatches(picture)).empty(); }, 2s)) << mismatches;
}

TEST_P(X11ClockShapeTest, ClicksOnSeeThroughPixelsReachTheWindowBeneath) {
  const auto window = StartClock();
  ASSERT_NE(window, 0u);
  WindowBeneath beneath(server_.DisplayName(), kClockPosition, kClockSize, kBeneath);
  ASSERT_TRUE(beneath.Created());
  // Wait until the window beneath shows through a corner.
  ASSERT_TRUE(Eventually(
      [&] { return inspector_->ScreenPixel(kClockPosition.x + 1, kClockPosition.y + 1) == kBeneath; }));
  for (const Point point : {Point{1, 1}, Point{223, 2}, Point{160, 95}, Point{50, 100}}) {
    Click(kClockPosition.x + point.x, kClockPosition.y + point.y);
    EXPECT_TRUE(Eventually([&] { return beneath.Presses() == 1; }, 1s)) << "at " << point.x << "," << point.y;
  }
  EXPECT_FALSE(Moved(window));
  EXPECT_TRUE(StillRunningAfterAWhile());
  EXPECT_FALSE(Moved(window));
}

TEST_P(X11ClockShapeTest, APressOnOrangeReachesTheClock) {
  const auto window = StartClock();
  ASSERT_NE(window, 0u);
  WindowBeneath beneath(server_.DisplayName(), kClockPosition, kClockSize, kBeneath);
  ASSERT_TRUE(beneath.Created());
  const Point from{kClockPosition.x + 112, kClockPosition.y + 200};
  inspector_->MovePointer(from.x, from.y);
  inspector_->Button(1, true);
  inspector_->MovePointer(from.x + 30, from.y + 20);
  inspector_->Button(1, false);
  EXPECT_TRUE(Eventually(
      [&] {
        return inspector_->RootPosition(window) == Point{kClockPosition.x + 30, kClockPosition.y + 20};
      },
      2s));
  EXPECT_EQ(beneath.Presses(), 0);
}

}  // namespace
}  // namespace x11test
