// The clock where the system lacks what it usually has: an X server without
// the Shape extension shows it as a rectangle that takes the pointer
// everywhere; without any font the failure is said on standard error and
// the program still ends normally.
#include <fstream>

#include "tests/support/ScopedEnvironment.h"
#include "tests/x11/ClockFixture.h"

namespace x11test {
namespace {

class X11ClockDegradedTest : public X11ClockTest {};

INSTANTIATE_TEST_SUITE_P(X11, X11ClockDegradedTest, kBareAndOpenbox, DesktopName);

TEST_P(X11ClockDegradedTest, WithoutShapesTheCutOutTakesThePointerAndStartsADrag) {
  testing_support::ScopedEnvironment environment;
  Preload(environment, HIDE_SHAPE_LIBRARY);
  const auto window = StartClock();
  ASSERT_NE(window, 0u);
  const Point from{kClockPosition.x + 160, kClockPosition.y + 95};  // in the cut-out
  inspector_->MovePointer(from.x, from.y);
  inspector_->Button(1, true);
  for (int step = 1; step <= 30; ++step) inspector_->MovePointer(from.x + step, from.y + step);
  inspector_->Button(1, false);
  const Point moved{kClockPosition.x + 30, kClockPosition.y + 30};
  EXPECT_TRUE(Eventually([&] { return inspector_->RootPosition(window) == moved; }));
}

TEST_P(X11ClockDegradedTest, WithoutAnyFontTheFailureGoesToStandardErrorAndTheExitCodeIsZero) {
  const std::string config = testing::TempDir() + "/no-fonts.conf";
  std::ofstream(config) << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
  testing_support::ScopedEnvironment environment;
  environment.Set("FONTCONFIG_FILE", config);
  program_ = std::make_unique<ProgramProcess>(CLOCK_PROGRAM, server_.DisplayName());
  ASSERT_TRUE(program_->Started());
  EXPECT_EQ(ExitStatus(), 0);
  EXPECT_NE(program_->ErrorOutput().find("No font could be found"), std::string::npos)
      << program_->ErrorOutput();
}

}  // namespace
}  // namespace x11test
