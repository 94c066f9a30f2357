// The Close button under the mouse: a click ends the clock, a press that is
// released elsewhere does not.
#include "tests/x11/ClockFixture.h"

namespace x11test {
namespace {

class X11ClockMouseTest : public X11ClockTest {};

INSTANTIATE_TEST_SUITE_P(X11, X11ClockMouseTest, kBareAndOpenbox, DesktopName);

TEST_P(X11ClockMouseTest, PressReleasedOutsideCloseLeavesItRunningAClickEndsIt) {
  ASSERT_NE(StartClock(), 0u);
  inspector_->MovePointer(kCloseButton.x, kCloseButton.y);
  inspector_->Button(1, true);
  inspector_->MovePointer(kCloseButton.x + 60, kCloseButton.y);
  inspector_->Button(1, false);
  EXPECT_TRUE(StillRunningAfterAWhile());
  Click(kCloseButton.x, kCloseButton.y);
  EXPECT_EQ(ExitStatus(), 0);
}

}  // namespace
}  // namespace x11test
