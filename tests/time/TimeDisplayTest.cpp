// The time display of the running clock on virtual time: when the label
// changes, what it costs, and what is left on the screen.
#include <gtest/gtest.h>

#include "base/Exceptions.h"
#include "os/TimeSettings.h"
#include "tests/support/Frame.h"
#include "tests/time/TimeDisplay.h"
#include "ui/text/ResolvedFont.h"

using backend::HeadlessBackend;
using testing_support::Frame;
using testing_support::TimeDisplayRun;
using testing_support::TimeOfDay;
using namespace std::chrono_literals;

namespace {

TEST(TimeDisplay, ShowsTimeUntilTheFirstTickOneIntervalAfterStart) {
  TimeDisplayRun clock(TimeOfDay(10, 0, 0, 500), "C");
  clock.Then([](HeadlessBackend&) {
    EXPECT_EQ(TimeDisplayRun::Label().Caption(), "Time");
    EXPECT_EQ(TimeDisplayRun::Label().BoundsRect(), TRect::FromSize(48, 64, 46, 22));
  });
  clock.WaitFor(999ms);
  clock.Then([](HeadlessBackend&) { EXPECT_EQ(TimeDisplayRun::Label().Caption(), "Time"); });
  clock.WaitFor(1ms);
  clock.Then([](HeadlessBackend&) {
    TLabel& label = TimeDisplayRun::Label();
    EXPECT_EQ(label.Caption(), "10:00:01");
    EXPECT_EQ(label.BoundsRect(),
              TRect::FromSize(48, 64, label.Font().Resolved().Measure("10:00:01").width, 22));
  });
  clock.Run();
}

TEST(TimeDisplay, AVirtualMinuteGivesSixtyLabelChanges) {
  TimeDisplayRun clock(TimeOfDay(10, 0, 0, 500), "C");
  int presents = 0;
  clock.Then([&](HeadlessBackend&) { presents = clock.Window().presents; });
  clock.WaitFor(60s);
  clock.Then([&](HeadlessBackend&) {
    EXPECT_EQ(clock.Window().presents - presents, 60);
    EXPECT_EQ(clock.clock.Reads(), 60);
    EXPECT_EQ(TimeDisplayRun::Label().Caption(), "10:01:00");
  });
  clock.Run();
}

TEST(TimeDisplay, ABusyLoopGetsOneTickThenTicksInTheSameSecondCostNothing) {
  TimeDisplayRun clock(TimeOfDay(10, 0, 0, 600), "C");
  int presents = 0;
  clock.Then([&](HeadlessBackend& b) {
    presents = clock.Window().presents;
    b.Advance(4500ms);  // the program was busy
  });
  clock.Then([&](HeadlessBackend&) {
    // One tick at 10:00:05.100, no catch-up.
    EXPECT_EQ(clock.clock.Reads(), 1);
    EXPECT_EQ(TimeDisplayRun::Label().Caption(), "10:00:05");
    EXPECT_EQ(clock.Window().presents - presents, 1);
    presents = clock.Window().presents;
  });
  clock.WaitFor(500ms);
  clock.Then([&](HeadlessBackend&) {
    // The tick at 10:00:05.600 writes the same text: no repaint.
    EXPECT_EQ(clock.clock.Reads(), 2);
    EXPECT_EQ(clock.Window().presents, presents);
  });
  clock.WaitFor(1000ms);
  clock.Then([&](HeadlessBackend&) {
    EXPECT_EQ(TimeDisplayRun::Label().Caption(), "10:00:06");
    EXPECT_EQ(clock.Window().presents - presents, 1);
  });
  clock.Run();
}

TEST(TimeDisplay, TheSystemClockSetBackShowsAtTheNextTick) {
  TimeDisplayRun clock(TimeOfDay(10, 0, 0, 500), "C");
  clock.WaitFor(2000ms);
  clock.Then([&](HeadlessBackend&) {
    EXPECT_EQ(TimeDisplayRun::Label().Caption(), "10:00:02");
    clock.clock.Set(TimeOfDay(8, 30, 0));
  });
  clock.WaitFor(1000ms);
  clock.Then([&](HeadlessBackend&) { EXPECT_EQ(TimeDisplayRun::Label().Caption(), "08:30:01"); });
  clock.Run();
}

// The frame after `first` and then `second` were shown, or `second` alone.
Frame FrameAfter(std::chrono::milliseconds first, const std::string& expectFirst,
                 const std::string& expectSecond) {
  TimeDisplayRun clock(first - 500ms, "om_KE.UTF-8");
  Frame frame;
  clock.WaitFor(1000ms);
  if (!expectFirst.empty()) {
    clock.Then([&](HeadlessBackend&) { EXPECT_EQ(TimeDisplayRun::Label().Caption(), expectFirst); });
    clock.WaitFor(1000ms);
  }
  clock.Then([&](HeadlessBackend&) {
    EXPECT_EQ(TimeDisplayRun::Label().Caption(), expectSecond);
    EXPECT_EQ(TimeDisplayRun::Label().Left(), 48);
    EXPECT_EQ(TimeDisplayRun::Label().Top(), 64);
    frame = Frame::Of(clock.Window());
  });
  clock.Run();
  return frame;
}

TEST(TimeDisplay, AShorterTextAfterALongerOneLeavesNoPixelOfIt) {
  // The 12-hour clock without a leading zero, as om_KE writes it.
  const Frame narrowed = FrameAfter(TimeOfDay(12, 59, 59), "12:59:59 WB", "1:00:00 WB");
  const Frame direct = FrameAfter(TimeOfDay(13, 0, 0), "", "1:00:00 WB");
  EXPECT_TRUE(testing_support::SameFrame(narrowed, direct, "shorter-text"));
}

TEST(TimeDisplay, NewSettingsTakeEffectAtTheNextTickAfterTheNotification) {
  TimeDisplayRun clock(TimeOfDay(21, 5, 6, 500), "C");
  clock.WaitFor(1000ms);
  clock.Then([&](HeadlessBackend& b) {
    EXPECT_EQ(TimeDisplayRun::Label().Caption(), "21:05:07");
    clock.environment.Set("LC_ALL", "om_KE.UTF-8");
    b.Send({.type = backend::Event::Type::SettingsChanged});
  });
  clock.Then([&](HeadlessBackend&) {
    // Reloaded, but the text stays until the next tick.
    EXPECT_EQ(os::CurrentTimeSettings().pmString, "WB");
    EXPECT_EQ(TimeDisplayRun::Label().Caption(), "21:05:07");
  });
  clock.WaitFor(1000ms);
  clock.Then([&](HeadlessBackend&) { EXPECT_EQ(TimeDisplayRun::Label().Caption(), "9:05:08 WB"); });
  clock.Run();
}

// A clock that fails when it is read at a chosen moment.
class FailingClock : public testing_support::VirtualWallClock {
 public:
  using VirtualWallClock::VirtualWallClock;
  os::LocalTime Read() const override {
    if (failNext) {
      failNext = false;
      throw Exception("Out of memory");
    }
    return VirtualWallClock::Read();
  }
  mutable bool failNext = false;
};

TEST(TimeDisplay, AFailingTickShowsTheFailureBoxAndTickingGoesOn) {
  testing_support::HeadlessRun run;
  testing_support::ScopedEnvironment environment;
  environment.Set("LC_ALL", "C");
  FailingClock clock(run.backend, TimeOfDay(10, 0, 0, 500));
  UseTimeSource useClock(clock);
  run.script.WaitFor(1000ms);
  run.script.Then([&](HeadlessBackend&) {
    EXPECT_EQ(TimeDisplayRun::Label().Caption(), "10:00:01");
    clock.failNext = true;
  });
  run.script.WaitFor(1000ms);
  run.script.Then([&](HeadlessBackend&) {
    TMessageBox* box = testing_support::OpenFailureBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Lines(), std::vector<std::string>{"Out of memory."});
    // The failed tick changed nothing.
    EXPECT_EQ(TimeDisplayRun::Label().Caption(), "10:00:01");
  });
  run.script.WaitFor(1000ms);
  run.script.Then([&](HeadlessBackend& b) {
    // The timer goes on while the box is up.
    EXPECT_EQ(TimeDisplayRun::Label().Caption(), "10:00:03");
    b.Tap(backend::Key::Return);
  });
  run.script.WaitFor(1000ms);
  run.script.Then([&](HeadlessBackend&) {
    EXPECT_EQ(testing_support::OpenFailureBox(), nullptr);
    EXPECT_EQ(TimeDisplayRun::Label().Caption(), "10:00:04");
  });
  run.Run();
}

}  // namespace
