#include "os/MonotonicClock.h"

#include <windows.h>

namespace os {

// The C++ library's steady clock is the wall clock in this build (GCC 12's
// win32 thread model has no monotonic clock of its own): the performance
// counter is the system's monotonic one.
std::chrono::nanoseconds MonotonicNow() {
  static const LONGLONG perSecond = [] {
    LARGE_INTEGER frequency{};
    QueryPerformanceFrequency(&frequency);
    return frequency.QuadPart;
  }();
  LARGE_INTEGER counter{};
  QueryPerformanceCounter(&counter);
  // Whole seconds and the rest apart, so that the product cannot overflow.
  const LONGLONG seconds = counter.QuadPart / perSecond;
  const LONGLONG rest = counter.QuadPart % perSecond;
  return std::chrono::seconds(seconds) + std::chrono::nanoseconds(rest * 1'000'000'000 / perSecond);
}

}  // namespace os
