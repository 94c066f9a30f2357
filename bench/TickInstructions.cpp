// Counts the instructions of the clock's own work in a tick, under callgrind:
//   valgrind --tool=callgrind --collect-atstart=no tick_instructions changed|unchanged
// Only the measured ticks are collected, so the total divided by kTicks (it
// is printed) is one tick: the clock read, the text, and for a changed text
// the measuring, repaint, mask and present on the headless backend.
#include <valgrind/callgrind.h>

#include <cstdio>
#include <string_view>

#include "bench/HeadlessClock.h"

using namespace std::chrono_literals;

namespace {

constexpr int kTicks = 100;

}  // namespace

int main(int argc, char** argv) {
  const bool changed = argc > 1 && std::string_view(argv[1]) == "changed";
  HeadlessClock clock;
  // The first ticks fill the caches that every later tick uses.
  for (int i = 0; i < 20; ++i) {
    clock.Advance(1000ms);
    clock.Tick();
  }
  for (int i = 0; i < kTicks; ++i) {
    clock.Advance(changed ? 1000ms : 0ms);
    CALLGRIND_TOGGLE_COLLECT;
    clock.Tick();
    CALLGRIND_TOGGLE_COLLECT;
  }
  std::printf("%d\n", kTicks);
}
