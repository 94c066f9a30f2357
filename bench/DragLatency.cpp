// How long the clock takes to follow a dragging pointer: the real clock on
// its own Xvfb, once alone and once under openbox, dragged by its disc in
// single-pixel diagonal steps. Each step is one XTest motion; the time
// counted is from sending it to the server reporting the window at its new
// place. The next motion waits for that, so each step is measured alone
// rather than coalesced with the following ones. Run build/bench/drag_latency
// by hand.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/Eventually.h"
#include "tests/x11/ClockGeometry.h"
#include "tests/x11/Inspector.h"
#include "tests/x11/ProgramProcess.h"
#include "tests/x11/XServer.h"

using namespace std::chrono_literals;

namespace {

using Clock = std::chrono::steady_clock;

// A point of the orange disc below the Close button, in the window.
constexpr int kMotions = 200;
constexpr auto kStartTimeout = 10s;
// A step that has not landed by then is counted as lost, and the run ends.
constexpr auto kStepTimeout = 2s;

struct Outcome {
  std::string failure;
  std::vector<long> latencies;  // microseconds
};

// The clock's window once it is on the screen with the keyboard focus, as a
// user would find it; 0 when it never is.
x11test::Inspector::Handle WaitForClock(x11test::Inspector& inspector) {
  x11test::Inspector::Handle window = 0;
  const bool shown = testing_support::Eventually(
      [&] {
        window = inspector.FindClient(x11test::kClockTitle);
        return window != 0 && inspector.Viewable(window) && inspector.Focus() == window;
      },
      kStartTimeout);
  return shown ? window : 0;
}

// Polls rather than sleeps: each query is a round trip to the server, so the
// first answer showing the new place comes as soon as the server has it.
std::optional<long> WaitUntilAt(x11test::Inspector& inspector, x11test::Inspector::Handle window,
                                x11test::Point expected, Clock::time_point sent) {
  const auto giveUp = sent + kStepTimeout;
  while (true) {
    const auto at = inspector.RootPosition(window);
    const auto now = Clock::now();
    if (at == expected) return std::chrono::duration_cast<std::chrono::microseconds>(now - sent).count();
    if (!at || now > giveUp) return std::nullopt;
  }
}

Outcome Measure(bool managed) {
  Outcome outcome;
  x11test::XServer server;
  if (std::string error = server.Start(managed); !error.empty()) {
    outcome.failure = error;
    return outcome;
  }
  x11test::Inspector inspector(server.DisplayName());
  if (!inspector.Connected()) {
    outcome.failure = "cannot connect to " + server.DisplayName();
    return outcome;
  }
  x11test::ProgramProcess program(CLOCK_PROGRAM, server.DisplayName());
  const auto window = program.Started() ? WaitForClock(inspector) : 0;
  if (window == 0) {
    outcome.failure = "the clock did not show: " + program.ErrorOutput();
    return outcome;
  }
  const auto start = inspector.RootPosition(window);
  if (start != x11test::kClockPosition) {
    outcome.failure = "the clock is not at 204,204";
    return outcome;
  }

  const x11test::Point grab{start->x + x11test::kOnDisc.x, start->y + x11test::kOnDisc.y};
  inspector.MovePointer(grab.x, grab.y);
  inspector.Button(1, true);
  for (int step = 1; step <= kMotions; ++step) {
    const auto sent = Clock::now();
    inspector.MovePointer(grab.x + step, grab.y + step);
    const auto latency = WaitUntilAt(inspector, window, {start->x + step, start->y + step}, sent);
    if (!latency) {
      const auto at = inspector.RootPosition(window);
      outcome.failure = "motion " + std::to_string(step) + " did not move the window; it is " +
                        (at ? "at " + std::to_string(at->x) + "," + std::to_string(at->y) : "gone");
      break;
    }
    outcome.latencies.push_back(*latency);
  }
  inspector.Button(1, false);
  return outcome;
}

// The nearest-rank percentile of sorted values.
long Percentile(const std::vector<long>& sorted, int percent) {
  const std::size_t rank = (sorted.size() * static_cast<std::size_t>(percent) + 99) / 100;
  return sorted[std::max<std::size_t>(rank, 1) - 1];
}

void Report(const char* name, Outcome outcome) {
  std::sort(outcome.latencies.begin(), outcome.latencies.end());
  if (!outcome.failure.empty()) std::printf("%s: %s\n", name, outcome.failure.c_str());
  if (outcome.latencies.empty()) return;
  std::printf("%-22s motions %3zu  median %6ld us  p99 %6ld us  max %6ld us\n", name,
              outcome.latencies.size(), Percentile(outcome.latencies, 50), Percentile(outcome.latencies, 99),
              outcome.latencies.back());
}

}  // namespace

int main() {
  const Outcome alone = Measure(false);
  const Outcome managed = Measure(true);
  Report("no window manager", alone);
  Report("openbox", managed);
  const bool complete = alone.failure.empty() && managed.failure.empty();
  return complete ? 0 : 1;
}
