// Minimising the clock from the taskbar and bringing it back: it returns
// at its place with the focus on Close, so Enter still ends it.
#include <string>
#include <thread>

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

// As a user does it: a button held on the disc without moving, the clock
// minimised from a taskbar meanwhile, the button released while it is away,
// the clock brought back, and the bare pointer moved over it a while later.
// Under a manager the release goes elsewhere. A left drag holds a grab that
// the server ends, which the clock hears of; a right drag holds only the
// server's grab of the press, which ends unheard, so the moves without a
// button are all that tell the clock its drag is over. Without a manager the
// requests change nothing and the release reaches the clock: no other client
// can take the pointer from the grab of a press.
class X11ClockMinimisedDragTest : public X11ClockTest {};

INSTANTIATE_TEST_SUITE_P(X11, X11ClockMinimisedDragTest, kBareAndOpenbox, DesktopName);

TEST_P(X11ClockMinimisedDragTest, MinimisedDuringADragItDoesNotFollowTheBarePointerAfterwards) {
  const auto window = StartClock();
  ASSERT_NE(window, 0u);
  for (const unsigned button : {1u, 3u}) {
    SCOPED_TRACE("button " + std::to_string(button));
    inspector_->MovePointer(kClockPosition.x + 112, kClockPosition.y + 200);
    inspector_->Button(button, true);
    std::this_thread::sleep_for(300ms);
    inspector_->RequestIconify(window);
    if (Managed()) {
      ASSERT_TRUE(Eventually([&] { return !inspector_->Viewable(window); })) << "never minimised";
    }
    std::this_thread::sleep_for(200ms);
    inspector_->Button(button, false);
    inspector_->RequestActivation(window);
    if (Managed()) {
      ASSERT_TRUE(Eventually([&] { return inspector_->Viewable(window); })) << "never restored";
    }
    std::this_thread::sleep_for(500ms);
    // From Close straight across the time and out at its left.
    const Point to{kClockPosition.x + 40, kClockPosition.y + 75};
    for (int step = 0; step <= 40; ++step)
      inspector_->MovePointer(kCloseButton.x + (to.x - kCloseButton.x) * step / 40,
                              kCloseButton.y + (to.y - kCloseButton.y) * step / 40);
    EXPECT_TRUE(StillRunningAfterAWhile());
    EXPECT_EQ(inspector_->RootPosition(window), kClockPosition);
  }
}

}  // namespace
}  // namespace x11test
