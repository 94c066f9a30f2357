// A drag's moves, as the library asks for them while it holds the pointer:
// under a manager that moves windows itself they are handed over once the
// pointer went a few pixels, the library hears its drag was taken and where
// the window ends; without one the window moves itself.
#include <utility>

#include "tests/x11/BackendFixture.h"

namespace x11test {
namespace {

using backend::Event;

constexpr backend::Rect kStart{200, 150, 100, 80};
// The pressed point, 30,20 in the window.
constexpr Point kPressed{230, 170};

class X11ManagerMoveTest : public X11BackendTest {
 protected:
  // The window shown at kStart, pressed at kPressed and grabbed, as the
  // library grabs the pointer on a press.
  backend::WindowId PressOnWindow() {
    const auto window = OpenWindow("Dragged", kStart);
    inspector_->MovePointer(kPressed.x, kPressed.y);
    inspector_->Button(1, true);
    EXPECT_TRUE(WaitFor(Event::Type::PointerPress, window));
    backend_->GrabPointer(window);
    return window;
  }

  // The pointer moved by `by` from the pressed point, and the window asked
  // to follow it, as the clock's handler does; after the first such move the
  // library says the window is dragged.
  void DragBy(backend::WindowId window, Point by) {
    inspector_->MovePointer(kPressed.x + by.x, kPressed.y + by.y);
    ASSERT_TRUE(WaitFor(Event::Type::PointerMove, window));
    backend_->SetBounds(window, {kStart.x + by.x, kStart.y + by.y, kStart.width, kStart.height});
    if (!std::exchange(moveBegun_, true)) backend_->BeginMove(window, kPressed.x - kStart.x, kPressed.y - kStart.y);
  }

  std::optional<Point> Position() { return inspector_->RootPosition(inspector_->FindClient("Dragged")); }

  // Whether the window comes to `where` and the last move reported says so.
  bool EndsAt(backend::WindowId window, Point where) {
    return PumpUntil([&] {
      std::optional<Event> last;
      for (const Event& event : recorder_.events)
        if (event.type == Event::Type::Moved && event.window == window) last = event;
      return Position() == where && last && last->rect.x == where.x && last->rect.y == where.y;
    });
  }

 private:
  bool moveBegun_ = false;
};

INSTANTIATE_TEST_SUITE_P(X11, X11ManagerMoveTest, testing::Bool(), WindowManagerName);

TEST_P(X11ManagerMoveTest, TheManagerTakesADragAndKeepsThePressedPointUnderThePointer) {
  const auto window = PressOnWindow();
  DragBy(window, {2, 1});
  DragBy(window, {8, 5});
  if (!Managed()) {
    EXPECT_FALSE(WaitFor(Event::Type::CancelMode, window, 300ms)) << "no manager to hand the drag to";
    inspector_->Button(1, false);
    EXPECT_TRUE(PumpUntil([&] {
      return Position() == Point{kStart.x + 8, kStart.y + 5};
    })) << "the window moves itself";
    return;
  }
  ASSERT_TRUE(WaitFor(Event::Type::CancelMode, window)) << "the drag was not handed over";
  // The library's drag state may still ask for a move before it hears of it.
  backend_->SetBounds(window, {kStart.x + 9, kStart.y + 5, kStart.width, kStart.height});
  backend_->UngrabPointer();
  // The manager follows the pointer from the point given, not from here,
  // moving the window on the motion it sees once it took the pointer: a
  // hand's, in steps.
  for (int step = 1; step <= 17; ++step) {
    inspector_->MovePointer(kPressed.x + 10 * step, kPressed.y + 110 * step / 17);
    backend_->Pump(backend_->Now() + 10ms);
  }
  inspector_->Button(1, false);
  EXPECT_TRUE(EndsAt(window, {kStart.x + 170, kStart.y + 110}));
}

TEST_P(X11ManagerMoveTest, AClickThatBarelyMovesLeavesNoMoveBehind) {
  const auto window = PressOnWindow();
  DragBy(window, {2, 1});
  inspector_->Button(1, false);
  ASSERT_TRUE(WaitFor(Event::Type::PointerRelease, window));
  backend_->UngrabPointer();
  EXPECT_FALSE(WaitFor(Event::Type::CancelMode, window, 200ms));
  // A manager still moving the window would take it along now.
  inspector_->MovePointer(600, 500);
  backend_->Pump(backend_->Now() + 300ms);
  EXPECT_EQ(Position(), (Point{kStart.x + 2, kStart.y + 1}));
}

// A drag whose release the window has seen before it asks to move, because
// the program was busy, stays the program's: a manager would start its move
// after the release and keep it until the next click.
TEST_P(X11ManagerMoveTest, ADragAlreadyReleasedIsNotHandedOver) {
  const auto window = PressOnWindow();
  inspector_->MovePointer(kPressed.x + 40, kPressed.y + 30);
  inspector_->Button(1, false);
  ASSERT_TRUE(WaitFor(Event::Type::PointerRelease, window));
  backend_->SetBounds(window, {kStart.x + 40, kStart.y + 30, kStart.width, kStart.height});
  backend_->BeginMove(window, kPressed.x - kStart.x, kPressed.y - kStart.y);
  backend_->UngrabPointer();
  EXPECT_FALSE(WaitFor(Event::Type::CancelMode, window, 200ms));
  inspector_->MovePointer(600, 500);
  backend_->Pump(backend_->Now() + 300ms);
  EXPECT_EQ(Position(), (Point{kStart.x + 40, kStart.y + 30}));
}

// A release made after the window looked at the button but before the
// manager took the pointer reaches the window: the manager, told so, ends
// the move it starts late instead of moving the window with the bare
// pointer, and the window ends where the button went up. The manager is
// stopped while the drag is handed over, so its move comes after the release.
TEST_P(X11ManagerMoveTest, AReleaseTheManagerMissedEndsItsMoveThere) {
  if (!Managed()) GTEST_SKIP() << "without a manager no drag is handed over";
  const auto window = PressOnWindow();
  DragBy(window, {2, 1});
  server_.PauseWindowManager();
  DragBy(window, {8, 5});
  ASSERT_TRUE(WaitFor(Event::Type::CancelMode, window)) << "the drag was not handed over";
  backend_->UngrabPointer();
  inspector_->MovePointer(kPressed.x + 20, kPressed.y + 12);
  inspector_->Button(1, false);
  ASSERT_TRUE(WaitFor(Event::Type::PointerRelease, window)) << "the release went elsewhere";
  server_.ResumeWindowManager();
  const Point released{kStart.x + 20, kStart.y + 12};
  EXPECT_TRUE(EndsAt(window, released));
  // A manager still moving the window would take it along now.
  inspector_->MovePointer(kPressed.x + 80, kPressed.y + 52);
  backend_->Pump(backend_->Now() + 300ms);
  EXPECT_EQ(Position(), released);
}

}  // namespace
}  // namespace x11test
