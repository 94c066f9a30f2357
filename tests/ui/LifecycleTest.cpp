// The clock from start to exit on the headless backend: its window, the
// keyboard and the Close button.
#include <gtest/gtest.h>

#include "tests/support/HeadlessRun.h"
#include "tests/support/StoredLayout.h"

using backend::Key;
using backend::MouseButton;
using testing_support::HeadlessRun;
using testing_support::WindowOf;

namespace {

TEST(Lifecycle, StartsFramelessAt204WithTimeAndFocusedCloseThenEnterEndsIt) {
  HeadlessRun run;
  run.script.Then([](backend::HeadlessBackend& backend) {
    const auto& window = WindowOf(backend, *Form1);
    EXPECT_EQ(window.bounds.x, 204);
    EXPECT_EQ(window.bounds.y, 204);
    EXPECT_EQ(window.bounds.width, 225);
    EXPECT_EQ(window.bounds.height, 232);
    EXPECT_TRUE(window.request.frameless);
    EXPECT_TRUE(window.mapped);
    EXPECT_EQ(window.request.title, "Clock");  // the application title, not the form's caption
    EXPECT_EQ(Form1->Label1->Caption(), "Time");
    EXPECT_EQ(Form1->Label1->Left(), testing_support::Scaled(48));
    EXPECT_EQ(Form1->Label1->Top(), testing_support::Scaled(64));
    EXPECT_EQ(Form1->Button1->BoundsRect(), testing_support::Scaled(TRect::FromSize(112, 128, 65, 41)));
    EXPECT_TRUE(Form1->Button1->Focused());
    backend.Tap(Key::Return);
  });
  run.Run();
  EXPECT_TRUE(run.EndedByItself());
  EXPECT_EQ(run.exitCode, 0);
}

struct KeyCase {
  const char* name;
  Key key;
  unsigned modifiers;
  bool ends;
};

class LifecycleKeys : public testing::TestWithParam<KeyCase> {};

TEST_P(LifecycleKeys, OnlyEnterAndSpaceWithoutModifiersPressClose) {
  const KeyCase& c = GetParam();
  HeadlessRun run;
  run.script.Then([&](backend::HeadlessBackend& backend) { backend.Tap(c.key, c.modifiers); });
  run.script.Then([](backend::HeadlessBackend&) {
    // Whatever the key did, the focus stays on the one button.
    EXPECT_TRUE(Form1->Button1->Focused());
  });
  run.Run();
  EXPECT_EQ(run.EndedByItself(), c.ends);
  EXPECT_EQ(run.exitCode, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, LifecycleKeys,
    testing::Values(KeyCase{"Enter", Key::Return, 0, true}, KeyCase{"Space", Key::Space, 0, true},
                    KeyCase{"ShiftSpace", Key::Space, backend::kShift, true},
                    KeyCase{"Escape", Key::Escape, 0, false}, KeyCase{"Tab", Key::Tab, 0, false},
                    KeyCase{"ShiftTab", Key::Tab, backend::kShift, false},
                    KeyCase{"Left", Key::Left, 0, false}, KeyCase{"Right", Key::Right, 0, false},
                    KeyCase{"Up", Key::Up, 0, false}, KeyCase{"Down", Key::Down, 0, false},
                    KeyCase{"ShiftEnter", Key::Return, backend::kShift, false},
                    KeyCase{"CtrlEnter", Key::Return, backend::kCtrl, false},
                    KeyCase{"AltEnter", Key::Return, backend::kAlt, false}),
    [](const testing::TestParamInfo<KeyCase>& param) { return param.param.name; });

TEST(Lifecycle, SpaceClicksOnReleaseNotOnPress) {
  HeadlessRun run;
  run.script.Then([](backend::HeadlessBackend& backend) { backend.KeyDown(Key::Space); });
  run.script.Then([](backend::HeadlessBackend& backend) {
    EXPECT_FALSE(Application->Terminated());
    backend.KeyUp(Key::Space);
  });
  run.Run();
  EXPECT_TRUE(run.EndedByItself());
}

TEST(Lifecycle, ClickOnCloseEndsButPressReleasedOutsideDoesNot) {
  // Close is at 112,128 on the window at 204,204: its centre is at 348,352 on the screen.
  HeadlessRun outside;
  outside.script.Then([](backend::HeadlessBackend& backend) {
    backend.Press(348, 352);
    backend.MoveTo(250, 250, backend::kLeftButton);
    backend.Release(250, 250);
  });
  outside.Run();
  EXPECT_FALSE(outside.EndedByItself());

  HeadlessRun inside;
  inside.script.Then([](backend::HeadlessBackend& backend) {
    backend.Press(348, 352);
    backend.Release(349, 353);
  });
  inside.Run();
  EXPECT_TRUE(inside.EndedByItself());
}

TEST(Lifecycle, RightClickOnCloseDoesNotPressIt) {
  HeadlessRun run;
  run.script.Then([](backend::HeadlessBackend& backend) {
    backend.Press(348, 352, MouseButton::Right);
    backend.Release(348, 352, MouseButton::Right);
  });
  run.Run();
  EXPECT_FALSE(run.EndedByItself());
}

TEST(Lifecycle, CloseRequestFromTheTaskbarEndsIt) {
  HeadlessRun run;
  run.script.Then([](backend::HeadlessBackend& backend) {
    backend.Send({.type = backend::Event::Type::CloseRequest, .window = Form1->Handle().BackendId()});
  });
  run.Run();
  EXPECT_TRUE(run.EndedByItself());
}

TEST(Lifecycle, AfterSwitchingAwayAndBackEnterStillPressesClose) {
  HeadlessRun run;
  run.script.Then([](backend::HeadlessBackend& backend) {
    backend::WindowId clock = Form1->Handle().BackendId();
    backend.Send({.type = backend::Event::Type::Deactivated, .window = clock});
    backend.Send({.type = backend::Event::Type::Activated, .window = clock});
  });
  run.script.Then([](backend::HeadlessBackend& backend) {
    EXPECT_TRUE(Form1->Button1->Focused());
    backend.Tap(Key::Return);
  });
  run.Run();
  EXPECT_TRUE(run.EndedByItself());
}

TEST(Lifecycle, TheWindowStaysUntilTheLoopTakesTheQuitMessage) {
  HeadlessRun run;
  run.script.Then([](backend::HeadlessBackend& backend) {
    Form1->Button1->Click();  // posts the quit message
    EXPECT_TRUE(WindowOf(backend, *Form1).mapped);
    EXPECT_FALSE(Application->Terminated());
  });
  run.Run();
  EXPECT_TRUE(run.EndedByItself());
  EXPECT_TRUE(run.backend.Windows().empty());  // destroyed at the end
}

TEST(Lifecycle, StartedMinimizedShowsTheClockOnlyWhenRestored) {
  HeadlessRun run(96, backend::ShowState::Minimized);
  run.script.Then([](backend::HeadlessBackend& backend) {
    const auto& window = WindowOf(backend, *Form1);
    EXPECT_EQ(window.state, backend::ShowState::Minimized);
    EXPECT_EQ(backend.ActiveWindow(), 0u);
    // The user restores it from the taskbar.
    backend.Show(Form1->Handle().BackendId(), backend::ShowState::Normal);
  });
  run.script.Then([](backend::HeadlessBackend& backend) {
    const auto& window = WindowOf(backend, *Form1);
    EXPECT_EQ(window.state, backend::ShowState::Normal);
    EXPECT_EQ(window.bounds.x, 204);
    EXPECT_EQ(window.bounds.y, 204);
    EXPECT_EQ(Form1->WindowState(), wsNormal);
    EXPECT_TRUE(Form1->Button1->Focused());
    backend.Tap(Key::Return);
  });
  run.Run();
  EXPECT_TRUE(run.EndedByItself());
}

TEST(Lifecycle, StartedMaximizedShowsTheClockMaximized) {
  HeadlessRun run(96, backend::ShowState::Maximized);
  run.script.Then([](backend::HeadlessBackend& backend) {
    EXPECT_EQ(WindowOf(backend, *Form1).state, backend::ShowState::Maximized);
    EXPECT_EQ(Form1->WindowState(), wsMaximized);
  });
  run.Run();
  EXPECT_EQ(run.exitCode, 0);
}

TEST(Lifecycle, AnIdleClockWakesOncePerTimerTickAndNeverOtherwise) {
  HeadlessRun run;
  int wakeupsAtStart = 0;
  int ticks = 0;
  run.script.Then([&](backend::HeadlessBackend& backend) {
    Form1->Timer1->SetOnTimer([&](TObject*) { ++ticks; });
    wakeupsAtStart = backend.Wakeups();
  });
  run.script.EndSessionAfter(std::chrono::minutes(1));
  run.Run();
  EXPECT_GE(ticks, 59);
  EXPECT_LE(ticks, 60);
  // One wake-up for each tick, and the one that ended the session.
  EXPECT_EQ(run.backend.Wakeups() - wakeupsAtStart, ticks + 1);
}

TEST(Lifecycle, AScriptEndingWithAWaitLetsTheClockRunThatLongThenTheSessionEnds) {
  HeadlessRun run;
  backend::TimePoint waitStarted;
  int ticks = 0;
  run.script.Then([&](backend::HeadlessBackend& backend) {
    Form1->Timer1->SetOnTimer([&](TObject*) { ++ticks; });
    waitStarted = backend.Now();
  });
  run.script.WaitFor(std::chrono::seconds(5));
  run.script.EndSessionAfter(std::chrono::seconds(2));
  run.Run();
  EXPECT_TRUE(run.script.SessionEnded());
  // The wait's five ticks, and one or two more before the session ended.
  EXPECT_GE(ticks, 6);
  EXPECT_LE(ticks, 7);
  EXPECT_GE(run.backend.Now() - waitStarted, std::chrono::seconds(6));
}

}  // namespace
