// What the time display costs: composing the text, a tick whose text did not
// change (a clock read, a short format and a compare), and a tick whose text
// changed (measuring, repaint, mask and present on the headless backend).
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/HeadlessClock.h"
#include "clock/TimeText.h"
#include "os/TimeLocale.h"

using namespace std::chrono_literals;

namespace {

void BM_FormatTimeOfDay(benchmark::State& state) {
  const os::TimeSettings settings = os::ReadTimeSettings("en_US.UTF-8");
  int second = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(FormatTimeOfDay(settings, 21, 5, second));
    second = (second + 1) % 60;
  }
}
BENCHMARK(BM_FormatTimeOfDay);

void BM_UnchangedTick(benchmark::State& state) {
  HeadlessClock clock;
  for (auto _ : state) clock.Tick();
}
BENCHMARK(BM_UnchangedTick);

void BM_ChangedTick(benchmark::State& state) {
  HeadlessClock clock;
  for (auto _ : state) {
    clock.Advance(1000ms);
    clock.Tick();
  }
}
BENCHMARK(BM_ChangedTick);

}  // namespace
