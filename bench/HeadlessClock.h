// The clock window built on the headless backend without running its loop:
// the benchmarks tick and paint as the loop would.
#pragma once

#include <chrono>

#include "app/Program.h"
#include "clock/Unit1.h"
#include "os/TimeLocale.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/VirtualWallClock.h"
#include "ui/Application.h"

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
