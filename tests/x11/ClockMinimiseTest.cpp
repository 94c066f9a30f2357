// Minimising the clock from the taskbar and bringing it back: it returns
// at its place with the focus on Close, so Enter still ends it.
#include "tests/x11/ClockFixture.h"

namespace x11test {
namespace {

// Only a window manager keeps a minimised window and gives it back.
class X11ClockMinimiseTest : public X11ClockTest {};

INSTANTIATE_TEST_SUITE_P(X11, X11ClockMinimiseTest, kOpenbox, DesktopName);

TEST_P(X11ClockMinimiseTest, RestoredAt204WithTheFocusOnClose) {
  const auto window = StartClock();
  ASSERT_NE(window, 0u);
  inspector_->RequestIconify(window);
  ASSERT_TRUE(Eventually([&] { return !inspector_->Viewable(window); })) << "never minimised";
  EXPECT_EQ(inspector_->Longs(window, "WM_STATE").at(0), 3) << "IconicState";
  inspector_->RequestActivation(window);
  ASSERT_TRUE(Eventually([&] { return inspector_->Viewable(window) && inspector_->Focus() == window; }))
      << "never restored with the focus";
  EXPECT_EQ(inspector_->RootPosition(window), kClockPosition);
  Tap("Return");
  EXPECT_EQ(ExitStatus(), 0);
}

// The grab of a drag ends when the window leaves the screen; afterwards the
// bare pointer over the time must not move the clock.
TEST_P(X11ClockMinimiseTest, MinimisedDuringADragItDoesNotFollowTheBarePointerAfterwards) {
  const auto window = StartClock();
  ASSERT_NE(window, 0u);
  inspector_->MovePointer(kClockPosition.x + 112, kClockPosition.y + 200);
  inspector_->Button(1, true);
  inspector_->RequestIconify(window);
  ASSERT_TRUE(Eventually([&] { return !inspector_->Viewable(window); })) << "never minimised";
  inspector_->Button(1, false);
  inspector_->RequestActivation(window);
  ASSERT_TRUE(Eventually([&] { return inspector_->Viewable(window); })) << "never restored";
  for (int step = 0; step < 20; ++step)
    inspector_->MovePointer(kClockPosition.x + 60 + step, kClockPosition.y + 75);
  EXPECT_TRUE(StillRunningAfterAWhile());
  EXPECT_EQ(inspector_->RootPosition(window), kClockPosition);
}

}  // namespace
}  // namespace x11test
