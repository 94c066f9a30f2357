// The user's pointer and keyboard, faked through XTest, arrive as the
// library's events; so do requests from the window manager.
#include "tests/x11/BackendFixture.h"

namespace x11test {
namespace {

using backend::Event;
using backend::Key;
using backend::MouseButton;

class X11InputTest : public X11BackendTest {};

INSTANTIATE_TEST_SUITE_P(X11, X11InputTest, testing::Bool(), WindowManagerName);

TEST_P(X11InputTest, PointerEventsCarryRootCoordinatesButtonsAndModifiers) {
  const auto window = OpenWindow("Pointer", {200, 150, 100, 80});
  inspector_->MovePointer(230, 170);
  auto move = WaitFor(Event::Type::PointerMove, window);
  ASSERT_TRUE(move);
  EXPECT_EQ(move->x, 230);
  EXPECT_EQ(move->y, 170);

  inspector_->Button(1, true);
  const auto press = WaitFor(Event::Type::PointerPress, window);
  ASSERT_TRUE(press);
  EXPECT_EQ(press->button, MouseButton::Left);
  EXPECT_EQ(press->x, 230);
  inspector_->MovePointer(240, 175);
  move = WaitFor(Event::Type::PointerMove, window);
  ASSERT_TRUE(move);
  EXPECT_EQ(move->x, 240);
  EXPECT_EQ(move->y, 175);
  EXPECT_EQ(move->modifiers, unsigned{backend::kLeftButton});
  inspector_->Button(1, false);
  const auto release = WaitFor(Event::Type::PointerRelease, window);
  ASSERT_TRUE(release);
  EXPECT_EQ(release->button, MouseButton::Left);
  EXPECT_EQ(release->x, 240);

  const std::pair<unsigned, MouseButton> buttons[] = {
      {3, MouseButton::Right}, {2, MouseButton::Middle}, {4, MouseButton::Other}, {8, MouseButton::Other}};
  for (const auto& [xButton, expected] : buttons) {
    inspector_->Button(xButton, true);
    inspector_->Button(xButton, false);
    const auto other = WaitFor(Event::Type::PointerRelease, window);
    ASSERT_TRUE(other) << "button " << xButton;
    EXPECT_EQ(other->button, expected) << "button " << xButton;
  }

  inspector_->Key("Shift_L", true);
  inspector_->Key("Control_L", true);
  inspector_->Button(1, true);
  const auto shifted = WaitFor(Event::Type::PointerPress, window);
  ASSERT_TRUE(shifted);
  EXPECT_EQ(shifted->modifiers, backend::kShift | backend::kCtrl | backend::kLeftButton);
  inspector_->Button(1, false);
  inspector_->Key("Control_L", false);
  inspector_->Key("Shift_L", false);
}

// X reports the buttons held before the event; the library is told those
// held once it has happened: a press includes its own button, a release no
// longer has it.
TEST_P(X11InputTest, ButtonsHeldAreThoseAfterTheEvent) {
  const auto window = OpenWindow("Buttons", {200, 150, 100, 80});
  inspector_->MovePointer(230, 170);
  ASSERT_TRUE(WaitFor(Event::Type::PointerMove, window));
  struct Step {
    unsigned button;
    bool press;
    unsigned held;
  };
  const Step steps[] = {
      {1, true, backend::kLeftButton},    {3, true, backend::kLeftButton | backend::kRightButton},
      {1, false, backend::kRightButton},  {2, true, backend::kRightButton | backend::kMiddleButton},
      {3, false, backend::kMiddleButton}, {8, true, backend::kMiddleButton},
      {8, false, backend::kMiddleButton}, {2, false, 0},
  };
  for (const Step& step : steps) {
    inspector_->Button(step.button, step.press);
    const auto event = WaitFor(step.press ? Event::Type::PointerPress : Event::Type::PointerRelease, window);
    ASSERT_TRUE(event) << "button " << step.button << (step.press ? " pressed" : " released");
    EXPECT_EQ(event->modifiers, step.held)
        << "button " << step.button << (step.press ? " pressed" : " released");
  }
}

TEST_P(X11InputTest, KeysArriveAsTheirKeys) {
  const auto window = OpenWindow("Keys", {200, 150, 100, 80});
  const std::pair<const char*, Key> keys[] = {
      {"Return", Key::Return}, {"KP_Enter", Key::Return}, {"space", Key::Space},  {"Escape", Key::Escape},
      {"Tab", Key::Tab},       {"Left", Key::Left},       {"KP_Left", Key::Left}, {"Right", Key::Right},
      {"Up", Key::Up},         {"KP_Down", Key::Down},    {"a", Key::Other}};
  for (const auto& [name, expected] : keys) {
    inspector_->Key(name, true);
    inspector_->Key(name, false);
    const auto down = WaitFor(Event::Type::KeyDown, window);
    ASSERT_TRUE(down) << name;
    EXPECT_EQ(down->key, expected) << name;
    const auto up = WaitFor(Event::Type::KeyUp, window);
    ASSERT_TRUE(up) << name;
    EXPECT_EQ(up->key, expected) << name;
  }

  inspector_->Key("Shift_L", true);
  ASSERT_TRUE(WaitFor(Event::Type::KeyDown, window));
  inspector_->Key("Tab", true);
  const auto backTab = WaitFor(Event::Type::KeyDown, window);
  ASSERT_TRUE(backTab);
  EXPECT_EQ(backTab->key, Key::Tab);
  EXPECT_EQ(backTab->modifiers, unsigned{backend::kShift});
  inspector_->Key("Tab", false);
  inspector_->Key("Shift_L", false);
}

// The pointer is taken away: the press or drag in progress is cancelled
// first, then the grab reported lost.
TEST_P(X11InputTest, AGrabTheServerEndsIsReportedAsLost) {
  const auto window = OpenWindow("Grabbing", {200, 150, 100, 80});
  inspector_->MovePointer(240, 190);
  inspector_->Button(1, true);
  ASSERT_TRUE(WaitFor(Event::Type::PointerPress, window));
  backend_->GrabPointer(window);
  // Hiding the window ends its grab in the server, as iconifying it does.
  backend_->Hide(window);
  EXPECT_TRUE(WaitFor(Event::Type::CancelMode, window));
  EXPECT_TRUE(WaitFor(Event::Type::CaptureLost, window));
  inspector_->Button(1, false);
}

TEST_P(X11InputTest, ReleasingTheGrabOurselvesLosesNothing) {
  const auto window = OpenWindow("Releasing", {200, 150, 100, 80});
  inspector_->MovePointer(240, 190);
  inspector_->Button(1, true);
  ASSERT_TRUE(WaitFor(Event::Type::PointerPress, window));
  backend_->GrabPointer(window);
  backend_->UngrabPointer();
  inspector_->Button(1, false);
  ASSERT_TRUE(WaitFor(Event::Type::PointerRelease, window));
  backend_->Hide(window);
  EXPECT_FALSE(WaitFor(Event::Type::CaptureLost, window, 1s));
}

TEST_P(X11InputTest, DeleteRequestBecomesCloseRequest) {
  const auto window = OpenWindow("Closing", {10, 10, 50, 50});
  inspector_->SendDeleteRequest(inspector_->FindClient("Closing"));
  EXPECT_TRUE(WaitFor(Event::Type::CloseRequest, window));
}

TEST_P(X11InputTest, ActivationMovesBetweenWindows) {
  const auto first = OpenWindow("First", {10, 10, 50, 50});
  const auto second = OpenWindow("Second", {100, 10, 50, 50});
  seen_ = 0;
  EXPECT_TRUE(WaitFor(Event::Type::Deactivated, first));
  const std::size_t mark = recorder_.events.size();
  backend_->Activate(first);
  EXPECT_TRUE(WaitFor(Event::Type::Activated, first));
  seen_ = mark;
  EXPECT_TRUE(WaitFor(Event::Type::Deactivated, second));
}

TEST_P(X11InputTest, GrabbedPointerReportsMotionOutsideTheWindow) {
  const auto window = OpenWindow("Grabbing", {100, 100, 50, 50});
  inspector_->MovePointer(120, 120);
  inspector_->Button(1, true);
  ASSERT_TRUE(WaitFor(Event::Type::PointerPress, window));
  inspector_->Button(1, false);
  ASSERT_TRUE(WaitFor(Event::Type::PointerRelease, window));
  // The server reads each connection on its own; pumping a while lets it
  // take the (un)grab before the inspector's motion.
  backend_->GrabPointer(window);
  backend_->Pump(backend_->Now() + 100ms);
  inspector_->MovePointer(600, 500);
  const auto move = WaitFor(Event::Type::PointerMove, window);
  ASSERT_TRUE(move);
  EXPECT_EQ(move->x, 600);
  EXPECT_EQ(move->y, 500);
  backend_->UngrabPointer();
  backend_->Pump(backend_->Now() + 100ms);
  seen_ = recorder_.events.size();
  inspector_->MovePointer(700, 500);
  backend_->Pump(backend_->Now() + 200ms);
  for (std::size_t i = seen_; i < recorder_.events.size(); ++i)
    EXPECT_NE(recorder_.events[i].type, Event::Type::PointerMove)
        << "motion outside after the grab ended, at " << recorder_.events[i].x << ","
        << recorder_.events[i].y;
}

}  // namespace
}  // namespace x11test
