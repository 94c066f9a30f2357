// The clock program on the headless backend, with its wall clock on virtual
// time and its time locale chosen by the test.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tests/support/HeadlessRun.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/VirtualWallClock.h"

namespace testing_support {

class TimeDisplayRun {
 public:
  // The clock shows `timeOfDay` at start and the locale's time format.
  TimeDisplayRun(std::chrono::milliseconds timeOfDay, const std::string& locale)
      : clock(run.backend, timeOfDay), useClock(clock) {
    environment.Set("LC_ALL", locale);
  }

  backend::HeadlessBackend& Backend() { return run.backend; }
  void Then(Script::Step step) { run.script.Then(std::move(step)); }
  void WaitFor(std::chrono::milliseconds duration) { run.script.WaitFor(duration); }
  void Run() { run.Run(); }

  // What the program shows; valid while it runs.
  static TLabel& Label() { return *Form1->Label1; }
  const backend::HeadlessBackend::WindowState& Window() const { return WindowOf(run.backend, *Form1); }

  HeadlessRun run;
  ScopedEnvironment environment;
  VirtualWallClock clock;

 private:
  UseTimeSource useClock;
};

}  // namespace testing_support
