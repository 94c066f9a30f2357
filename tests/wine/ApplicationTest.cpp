// What the system and other programs tell the Windows clock: the taskbar's
// Close ends it with 0, its Minimize and Restore hide the clock and bring it
// back in place, a settings broadcast leaves it running, and a
// failure at start-up shows the system's message box, after which the
// program ends with 0.
#include <cstdlib>
#include <string>

#include "tests/wine/WineClockFixture.h"

namespace winetest {
namespace {

// Runs the program that sends the clock window messages, to its end.
int SendWindowMessage(const std::string& what, const std::string& displayName) {
  const char* launcher = std::getenv("WINDOW_MESSAGES_LAUNCHER");
  if (launcher == nullptr) return -1;
  const std::string command = "DISPLAY='" + displayName + "' '" + launcher + "' " + what;
  return std::system(command.c_str());
}

// The backend's own tests, with windows on this display.
TEST_F(WineClockTest, TheBackendsOwnTestsPass) {
  const char* launcher = std::getenv("WIN32_BACKEND_TESTS_LAUNCHER");
  ASSERT_NE(launcher, nullptr);
  const std::string command = "DISPLAY='" + DisplayName() + "' '" + launcher + "'";
  EXPECT_EQ(std::system(command.c_str()), 0);
}

TEST_F(WineClockTest, CloseSentToTheApplicationWindowEndsItWithExitCodeZero) {
  ASSERT_NE(StartClock(), 0u);
  ASSERT_EQ(SendWindowMessage("close", DisplayName()), 0);
  EXPECT_EQ(ExitStatus(), 0);
}

TEST_F(WineClockTest, MinimizeAndRestoreSentToTheApplicationWindowHideTheClockAndShowItInPlace) {
  const auto window = StartClock();
  ASSERT_NE(window, 0u);
  ASSERT_EQ(SendWindowMessage("minimize", DisplayName()), 0);
  ASSERT_TRUE(Eventually([&] { return !inspector_->Viewable(window); })) << "never hidden";
  ASSERT_EQ(SendWindowMessage("restore", DisplayName()), 0);
  EXPECT_TRUE(Eventually([&] { return inspector_->Viewable(window) && inspector_->Focus() == window; }))
      << "never shown again with the focus";
  EXPECT_EQ(inspector_->RootPosition(window), kClockPosition);
  // Close has the focus again.
  Tap("Return");
  EXPECT_EQ(ExitStatus(), 0);
}

TEST_F(WineClockTest, ASettingsBroadcastLeavesItRunning) {
  ASSERT_NE(StartClock(), 0u);
  ASSERT_EQ(SendWindowMessage("settings", DisplayName()), 0);
  EXPECT_TRUE(StillRunningAfterAWhile());
  Tap("Return");
  EXPECT_EQ(ExitStatus(), 0);
}

TEST_F(WineClockTest, AFailureAtStartUpShowsTheMessageBoxAndEndsWithZeroOnceDismissed) {
  // The box has the application's title: the program's file name.
  const auto box = Launch("STARTUP_FAILURE_LAUNCHER", "startup_failure");
  ASSERT_NE(box, 0u);
  EXPECT_TRUE(StillRunningAfterAWhile());
  Tap("Return");
  EXPECT_EQ(ExitStatus(), 0);
}

}  // namespace
}  // namespace winetest
