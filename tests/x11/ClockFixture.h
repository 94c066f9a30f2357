// The real clock binary on a private Xvfb, with and without openbox.
#pragma once

#include "tests/x11/ProgramFixture.h"

namespace x11test {

// The title every window of the clock carries: the program file is named clock.
inline constexpr const char* kClockTitle = "clock";
inline constexpr Point kClockPosition{204, 204};
inline constexpr Point kClockSize{225, 232};
// The middle of the Close button, 65 by 41 at 112,128 in the window.
inline constexpr Point kCloseButton{204 + 112 + 32, 204 + 128 + 20};

class X11ClockTest : public X11ProgramTest {
 protected:
  // Starts the clock and waits for its window to show with the focus.
  Inspector::Handle StartClock() { return Launch(CLOCK_PROGRAM, kClockTitle); }
};

}  // namespace x11test
