// Dragging the clock by its disc: the grabbed point stays under the pointer
// however fast the motion comes, and only the disc starts a drag.
#include <string>
#include <thread>

#include "tests/x11/ClockFixture.h"

namespace x11test {
namespace {

// A see-through point of the cut-out, below the time text.
constexpr Point kInCutOut{160, 95};
constexpr Point kDragBy{100, 50};
constexpr int kSteps = 200;

class X11ClockDragTest : public X11ClockTest {
 protected:
  // A left press at `from` (on the screen), `kSteps` small moves to
  // `from + by`, each `pause` apart, and the release there.
  void Drag(Point from, Point by, std::chrono::microseconds pause = {}) {
    inspector_->Drag(from, by, {.steps = kSteps, .pause = pause});
  }

  std::string Where(Inspector::Handle window) {
    const auto at = inspector_->RootPosition(window);
    return at ? "; it is at " + std::to_string(at->x) + "," + std::to_string(at->y) : "; it is gone";
  }

  // Whether the window comes to rest at `expected` and stays there.
  bool SettlesAt(Inspector::Handle window, Point expected) {
    const auto there = [&] { return inspector_->RootPosition(window) == expected; };
    if (!Eventually(there, 2s)) return false;
    std::this_thread::sleep_for(100ms);
    return there();
  }
};

INSTANTIATE_TEST_SUITE_P(X11, X11ClockDragTest, kEveryDesktop, DesktopName);

TEST_P(X11ClockDragTest, FollowsTheDiscExactlyFastAndSlow) {
  const auto window = StartClock();
  ASSERT_NE(window, 0u);
  Point at = kClockPosition;
  Drag({at.x + kOnDisc.x, at.y + kOnDisc.y}, kDragBy);
  at = {at.x + kDragBy.x, at.y + kDragBy.y};
  EXPECT_TRUE(SettlesAt(window, at)) << "after the fast drag" << Where(window);

  Drag({at.x + kOnDisc.x, at.y + kOnDisc.y}, kDragBy, 1ms);
  at = {at.x + kDragBy.x, at.y + kDragBy.y};
  EXPECT_TRUE(SettlesAt(window, at)) << "after the drag with 1 ms between moves" << Where(window);
}

TEST_P(X11ClockDragTest, APressOnTheCutOutDoesNotMoveIt) {
  const auto window = StartClock();
  ASSERT_NE(window, 0u);
  Drag({kClockPosition.x + kInCutOut.x, kClockPosition.y + kInCutOut.y}, kDragBy);
  EXPECT_TRUE(SettlesAt(window, kClockPosition)) << Where(window);
  EXPECT_TRUE(StillRunningAfterAWhile());
}

// The window follows the pointer, so the release comes where the Close
// button was when the drag began; it must not count as a click.
TEST_P(X11ClockDragTest, ADragReleasedWhereCloseWasLeavesItRunning) {
  const auto window = StartClock();
  ASSERT_NE(window, 0u);
  const Point from{kClockPosition.x + kOnDisc.x, kClockPosition.y + kOnDisc.y};
  const Point by{kCloseButton.x - from.x, kCloseButton.y - from.y};
  Drag(from, by);
  EXPECT_TRUE(SettlesAt(window, {kClockPosition.x + by.x, kClockPosition.y + by.y})) << Where(window);
  EXPECT_TRUE(StillRunningAfterAWhile());
  Tap("Return");
  EXPECT_EQ(ExitStatus(), 0);
}

// A quick short drag, as a flick of the hand: one motion of +6,+4 and the
// release at once. The window ends where the button went up and stays there
// when the pointer goes on (under GNOME a late release used to move it by
// the next motion).
class X11ClockFlickTest : public X11ClockDragTest {};

INSTANTIATE_TEST_SUITE_P(X11, X11ClockFlickTest, kOpenbox, DesktopName);

TEST_P(X11ClockFlickTest, AQuickShortDragEndsWhereTheButtonWentUp) {
  const auto window = StartClock();
  ASSERT_NE(window, 0u);
  const Point from{kClockPosition.x + kOnDisc.x, kClockPosition.y + kOnDisc.y};
  inspector_->MovePointer(from.x, from.y);
  inspector_->Button(1, true);
  inspector_->MovePointer(from.x + 6, from.y + 4);
  std::this_thread::sleep_for(20ms);
  inspector_->Button(1, false);
  const Point released{kClockPosition.x + 6, kClockPosition.y + 4};
  EXPECT_TRUE(SettlesAt(window, released)) << "after the release" << Where(window);
  inspector_->MovePointer(from.x + 16, from.y + 4);
  EXPECT_TRUE(SettlesAt(window, released)) << "after the next motion" << Where(window);
}

}  // namespace
}  // namespace x11test
