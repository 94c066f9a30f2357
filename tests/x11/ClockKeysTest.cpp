// The keyboard of the clock: Enter and Space press Close, which has the
// focus; the other dialog keys and Enter with Ctrl leave the clock running.
#include "tests/support/ScopedEnvironment.h"
#include "tests/x11/ClockFixture.h"
#include "tests/x11/WindowBeneath.h"

namespace x11test {
namespace {

class X11ClockKeysTest : public X11ClockTest {};

INSTANTIATE_TEST_SUITE_P(X11, X11ClockKeysTest, kBareAndOpenbox, DesktopName);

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

TEST_P(X11ClockKeysTest, AClickOnTheDiscOfAnInactiveClockActivatesItForEnter) {
  const auto window = StartClock();
  ASSERT_NE(window, 0u);
  // Another program's window takes the focus. (Focus given to the root would
  // not stay: openbox hands it straight back to the last active window.)
  x11test::WindowBeneath other(server_.DisplayName(), {0, 0}, {40, 40}, 0x00FF00);
  ASSERT_TRUE(other.Created());
  other.TakeFocus();
  ASSERT_TRUE(Eventually([&] { return inspector_->Focus() != window; }));
  Click(kClockPosition.x + 112, kClockPosition.y + 200);  // the disc below Close
  ASSERT_TRUE(Eventually([&] { return inspector_->Focus() == window; }));
  Tap("Return");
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

// A held key repeats. Space clicks Close when it goes up, however long it was
// held; Enter clicks on its first press. Both hold whether the server reports
// the repeats as presses alone or, without detectable auto-repeat, as
// releases and presses.
TEST_P(X11ClockKeysTest, AHeldKeyClicksCloseOnceAtItsOwnMoment) {
  inspector_->SetKeyRepeat(100, 20);
  struct Case {
    const char* key;
    bool detectableRepeat;
    bool endsWhileHeld;
  };
  const Case cases[] = {
      {"space", true, false},
      {"space", false, false},
      {"Return", true, true},
      {"Return", false, true},
  };
  for (const Case& held : cases) {
    const std::string name =
        std::string(held.key) + (held.detectableRepeat ? "" : " without detectable repeat");
    {
      testing_support::ScopedEnvironment environment;
      if (!held.detectableRepeat) Preload(environment, REFUSED_DETECTABLE_REPEAT);
      ASSERT_NE(StartClock(), 0u) << name;
    }
    inspector_->Key(held.key, true);
    // Long enough for a few dozen repeats.
    const auto whileHeld = ExitStatus(800ms);
    inspector_->Key(held.key, false);
    if (held.endsWhileHeld) {
      EXPECT_EQ(whileHeld, 0) << name;
    } else {
      EXPECT_FALSE(whileHeld.has_value()) << name << " ended the clock while it was held";
      EXPECT_EQ(ExitStatus(), 0) << name;
    }
  }
}

}  // namespace
}  // namespace x11test
