// The monotonic clock that timers fall due by.
#include <gtest/gtest.h>
#include <windows.h>

#include "os/MonotonicClock.h"

namespace {

using namespace std::chrono_literals;

TEST(MonotonicClock, NeverGoesBack) {
  std::chrono::nanoseconds last = os::MonotonicNow();
  for (int i = 0; i < 100000; ++i) {
    const std::chrono::nanoseconds now = os::MonotonicNow();
    ASSERT_GE(now, last);
    last = now;
  }
}

TEST(MonotonicClock, KeepsPaceWithTheSystemsTickCount) {
  const ULONGLONG ticksBefore = GetTickCount64();
  const std::chrono::nanoseconds before = os::MonotonicNow();
  Sleep(200);
  const std::chrono::nanoseconds passed = os::MonotonicNow() - before;
  const std::chrono::milliseconds ticks(GetTickCount64() - ticksBefore);
  EXPECT_GE(passed, 190ms);
  // The tick count moves in steps of up to 16 ms.
  EXPECT_LT(passed > ticks ? passed - ticks : ticks - passed, 40ms);
}

}  // namespace
