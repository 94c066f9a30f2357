// Painting the clock window on the headless backend: the whole window, and
// the label's rectangle alone as each changed tick does; both include the
// present and the update of the see-through mask.
#include <benchmark/benchmark.h>

#include "backend/headless/HeadlessBackend.h"
#include "clock/Unit1.h"
#include "ui/Application.h"

namespace {

// The clock as it stands on the screen after its start.
class ShownClock {
 public:
  ShownClock() : application_(backend_, "/usr/bin/clock", ClockResources()) {
    Application->Initialize();
    Application->CreateForm(Form1);
    Form1->Show();
  }
  void Repaint() { Application->System().UpdateWindow(Form1->Handle()); }

 private:
  backend::HeadlessBackend backend_;
  TApplication application_;
};

void FullWindowPaint(benchmark::State& state) {
  ShownClock clock;
  for (auto _ : state) {
    Form1->Invalidate();
    clock.Repaint();
  }
}
BENCHMARK(FullWindowPaint);

void LabelRepaint(benchmark::State& state) {
  ShownClock clock;
  for (auto _ : state) {
    Form1->Label1->Invalidate();
    clock.Repaint();
  }
}
BENCHMARK(LabelRepaint);

}  // namespace
