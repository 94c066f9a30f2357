// What the time display costs: composing the text, a tick whose text did not
// change (a clock read, a short format and a compare), and a tick whose text
// changed (measuring, repaint, mask and present on the headless backend).
#include <benchmark/benchmark.h>

#include <chrono>

#include "app/Program.h"
#include "clock/TimeText.h"
#include "clock/Unit1.h"
#include "os/TimeLocale.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/VirtualWallClock.h"
#include "ui/Application.h"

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

// The clock window built on the headless backend without running its loop:
// the benchmark ticks and paints as the loop would.
class HeadlessClock {
 public:
  HeadlessClock() : clock_(backend_, testing_support::TimeOfDay(21, 5, 7)), useClock_(clock_) {
    environment_.Set("LC_ALL", "en_US.UTF-8");
    os::LoadTimeSettings();
    application_.CreateForm(Form1);
    Form1->Show();
    Tick();
  }

  void Tick() {
    Form1->Timer1Timer(Form1->Timer1);
    application_.System().UpdateWindow(Form1->Handle());
  }
  void Advance(std::chrono::milliseconds duration) { backend_.Advance(duration); }

 private:
  backend::HeadlessBackend backend_;
  testing_support::ScopedEnvironment environment_;
  testing_support::VirtualWallClock clock_;
  UseTimeSource useClock_;
  TApplication application_{backend_, "/usr/bin/clock", ClockResources()};
};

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
