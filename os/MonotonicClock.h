// Time that only moves forward, at a steady pace, whatever is done to the
// wall clock: timers fall due by it, so that setting the system's clock or a
// change of time zone neither fires nor holds back a tick.
#pragma once

#include <chrono>

namespace os {

// The time since a fixed moment of the system's choosing, such as its start.
std::chrono::nanoseconds MonotonicNow();

}  // namespace os
