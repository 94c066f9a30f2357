// Minimising the clock from the taskbar and bringing it back: it returns
// at its place with the focus on Close, so Enter still ends it.
#include "tests/x11/ClockFixture.h"

namespace x11test {
namespace {

// Only a window manager keeps a minimised window and gives it back.
class X11ClockMinimiseTest : public X11ClockTest {};

INSTANTIATE_TEST_SUITE_P(X11, X11ClockMinimiseTest, testing::Values(true), WindowManagerName);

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

}  // namespace
}  // namespace x11test
