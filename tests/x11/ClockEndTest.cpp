// The ways the clock ends besides its Close button: a taskbar's close
// request, the end of the session and the display going away all end it
// normally, also when the server has stopped answering or the clock was
// started without standard descriptors; without a display it never starts.
#include <signal.h>

#include <algorithm>
#include <fstream>

#include "tests/support/ScopedEnvironment.h"
#include "tests/x11/ClockFixture.h"

namespace x11test {
namespace {

class X11ClockEndTest : public X11ClockTest {};

INSTANTIATE_TEST_SUITE_P(X11, X11ClockEndTest, kBareAndOpenbox, DesktopName);

TEST_P(X11ClockEndTest, CloseRequestEndsItWithExitCodeZero) {
  const auto window = StartClock();
  ASSERT_NE(window, 0u);
  inspector_->SendDeleteRequest(window);
  EXPECT_EQ(ExitStatus(), 0);
}

TEST_P(X11ClockEndTest, SigtermEndsItWithExitCodeZero) {
  ASSERT_NE(StartClock(), 0u);
  program_->Signal(SIGTERM);
  EXPECT_EQ(ExitStatus(), 0);
}

TEST_P(X11ClockEndTest, TheServerGoingAwayEndsItWithExitCodeZero) {
  ASSERT_NE(StartClock(), 0u);
  server_.Kill();
  EXPECT_EQ(ExitStatus(), 0);
}

TEST_P(X11ClockEndTest, SigtermEndsItWithinTwoSecondsWhileTheServerIsStopped) {
  ASSERT_NE(StartClock(), 0u);
  // The server stops while the clock waits for its next tick, as an idle
  // clock does nearly all the time.
  ASSERT_TRUE(StillRunningAfterAWhile());
  server_.Pause();
  program_->Signal(SIGTERM);
  const auto status = ExitStatus(2s);
  server_.Resume();
  EXPECT_EQ(status, 0);
}

// Started with standard input, output and error closed, the clock still works
// and ends normally, also when a library it uses writes a warning to
// standard error (here fontconfig, about its configuration).
TEST_P(X11ClockEndTest, WithoutStandardDescriptorsItRunsAndEndsNormally) {
  const std::string configuration = testing::TempDir() + "warning-fonts.conf";
  std::ofstream(configuration) << "<?xml version=\"1.0\"?>\n"
                                  "<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
                                  "<fontconfig><include>/etc/fonts/fonts.conf</include><no-such-element/>"
                                  "</fontconfig>\n";
  Inspector::Handle window = 0;
  {
    testing_support::ScopedEnvironment environment;
    environment.Set("FONTCONFIG_FILE", configuration);
    window = Launch(CLOCK_PROGRAM, kClockTitle, ProgramProcess::Streams::Closed);
  }
  ASSERT_NE(window, 0u) << "the clock never showed with the focus";
  EXPECT_TRUE(StillRunningAfterAWhile());
  Tap("Return");
  EXPECT_EQ(ExitStatus(), 0);
}

TEST(X11ClockNoDisplayTest, OneLineNamingTheDisplayAndExitStatusOne) {
  // No server listens on this display number: Xvfb picks free numbers from 0.
  const std::string display = ":4999";
  ProgramProcess program(CLOCK_PROGRAM, display);
  ASSERT_TRUE(program.Started());
  EXPECT_EQ(program.WaitForExit(5s), 1);
  const std::string output = program.ErrorOutput();
  EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << output;
  EXPECT_NE(output.find(display), std::string::npos) << output;
}

}  // namespace
}  // namespace x11test
