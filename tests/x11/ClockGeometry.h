// The clock's window as the end-to-end tests and bench/ find it, on X11, under
// XWayland and under Wine alike: the same form, of the same size.
#pragma once

#include "tests/x11/Inspector.h"

namespace x11test {

// The title every window of the clock carries: the program file is named
// clock (clock.exe on Windows, whose programs take their title from it).
inline constexpr const char* kClockTitle = "clock";
// Where the clock opens without a window manager that places it, and its size.
inline constexpr Point kClockPosition{204, 204};
inline constexpr Point kClockSize{225, 232};
// The middle of the Close button, 65 by 41 at 112,128 in the window.
inline constexpr Point kCloseButton{204 + 112 + 32, 204 + 128 + 20};
// A point of the orange disc below the Close button, in the window.
inline constexpr Point kOnDisc{112, 200};

}  // namespace x11test
