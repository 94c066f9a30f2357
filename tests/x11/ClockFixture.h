// The real clock binary on a private Xvfb, with and without openbox.
#pragma once

#include "tests/x11/ClockGeometry.h"
#include "tests/x11/ProgramFixture.h"

namespace x11test {

class X11ClockTest : public X11ProgramTest {
 protected:
  // Starts the clock and waits for its window to show with the focus.
  Inspector::Handle StartClock() { return Launch(CLOCK_PROGRAM, kClockTitle); }
};

}  // namespace x11test
