// The clock's keyboard and Close button under Wine: Enter and Space press
// Close, which has the focus (Space when it goes up); other keys do nothing.
#include <thread>

#include "tests/wine/WineClockFixture.h"

namespace winetest {
namespace {

TEST_P(WineClockDisplayTest, EnterEndsItWithExitCodeZero) {
  ASSERT_NE(StartClock(), 0u);
  Tap("Return");
  EXPECT_EQ(ExitStatus(), 0);
}

TEST_P(WineClockDisplayTest, SpaceEndsItWhenReleased) {
  ASSERT_NE(StartClock(), 0u);
  inspector_->Key("space", true);
  EXPECT_TRUE(StillRunningAfterAWhile());
  inspector_->Key("space", false);
  EXPECT_EQ(ExitStatus(), 0);
}

TEST_P(WineClockDisplayTest, AHeldSpaceClicksOnceWhenReleased) {
  ASSERT_NE(StartClock(), 0u);
  inspector_->SetKeyRepeat(100, 20);
  inspector_->Key("space", true);
  // Dozens of repeats come meanwhile, each a press alone.
  EXPECT_TRUE(StillRunningAfterAWhile());
  inspector_->Key("space", false);
  EXPECT_EQ(ExitStatus(), 0);
}

TEST_P(WineClockDisplayTest, AHeldEnterEndsItOnce) {
  ASSERT_NE(StartClock(), 0u);
  inspector_->SetKeyRepeat(100, 20);
  inspector_->Key("Return", true);
  std::this_thread::sleep_for(300ms);
  inspector_->Key("Return", false);
  EXPECT_EQ(ExitStatus(), 0);
}

TEST_P(WineClockDisplayTest, OtherKeysLeaveItRunning) {
  ASSERT_NE(StartClock(), 0u);
  for (const char* key : {"Escape", "Tab", "Left", "Right", "Up", "Down"}) Tap(key);
  EXPECT_TRUE(StillRunningAfterAWhile());
  // Close still has the focus.
  Tap("Return");
  EXPECT_EQ(ExitStatus(), 0);
}

TEST_P(WineClockDisplayTest, AClickOnCloseEndsIt) {
  ASSERT_NE(StartClock(), 0u);
  Click(kCloseButton);
  EXPECT_EQ(ExitStatus(), 0);
}

TEST_P(WineClockDisplayTest, APressOnCloseReleasedOutsideLeavesItRunning) {
  ASSERT_NE(StartClock(), 0u);
  inspector_->MovePointer(kCloseButton.x, kCloseButton.y);
  inspector_->Button(1, true);
  inspector_->MovePointer(kClockPosition.x + kOnDisc.x, kClockPosition.y + kOnDisc.y);
  inspector_->Button(1, false);
  EXPECT_TRUE(StillRunningAfterAWhile());
}

}  // namespace
}  // namespace winetest
