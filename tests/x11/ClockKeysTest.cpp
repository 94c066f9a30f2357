// The keyboard of the clock: Enter and Space press Close, which has the
// focus; the other dialog keys and Enter with Ctrl leave the clock running.
#include "tests/x11/ClockFixture.h"

namespace x11test {
namespace {

class X11ClockKeysTest : public X11ClockTest {};

INSTANTIATE_TEST_SUITE_P(X11, X11ClockKeysTest, testing::Bool(), WindowManagerName);

TEST_P(X11ClockKeysTest, EnterEndsItWithExitCodeZero) {
  ASSERT_NE(StartClock(), 0u);
  Tap("Return");
  EXPECT_EQ(ExitStatus(), 0);
}

TEST_P(X11ClockKeysTest, SpaceEndsItWithExitCodeZero) {
  ASSERT_NE(StartClock(), 0u);
  Tap("space");
  EXPECT_EQ(ExitStatus(), 0);
}

TEST_P(X11ClockKeysTest, OtherKeysAndCtrlEnterLeaveItRunningWithTheFocusOnClose) {
  ASSERT_NE(StartClock(), 0u);
  for (const char* key : {"Escape", "Tab", "Left", "Right", "Up", "Down"}) Tap(key);
  Tap("Tab", {"Shift_L"});
  Tap("Return", {"Control_L"});
  EXPECT_TRUE(StillRunningAfterAWhile());
  Tap("Return");
  EXPECT_EQ(ExitStatus(), 0);
}

}  // namespace
}  // namespace x11test
