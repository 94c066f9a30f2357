// Dragging the clock by its picture on the headless backend: scripts of
// presses, moves and releases, and where the window is after each step.
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/HeadlessRun.h"

using backend::HeadlessBackend;
using backend::MouseButton;
using testing_support::HeadlessRun;
using testing_support::WindowOf;

namespace {

constexpr int kStart = 204;               // where the clock opens
constexpr TPoint kGrab{112, 200};         // an orange point below the Close button
constexpr TPoint kLabelPoint{60, 75};     // inside the label "Time"
constexpr TPoint kButtonPoint{140, 150};  // on Close

TPoint ClockPosition(const HeadlessBackend& backend) {
  const auto& window = WindowOf(backend, *Form1);
  return {window.bounds.x, window.bounds.y};
}

int Moves(const HeadlessBackend& backend) { return WindowOf(backend, *Form1).moves; }

// A point of the picture on the screen, wherever the clock is now.
TPoint OnScreen(const HeadlessBackend& backend, TPoint onPicture) {
  TPoint at = ClockPosition(backend);
  return {at.X + onPicture.X, at.Y + onPicture.Y};
}

TEST(Drag, TheGrabbedPointStaysUnderThePointerAnywhereOnTheScreen) {
  HeadlessRun run;
  run.script.Then([](HeadlessBackend& b) { b.Press(kStart + kGrab.X, kStart + kGrab.Y); });
  const std::vector<TPoint> pointer{{330, 410}, {100, 50}, {-50, -80}, {2000, 1500}, {5, 900}};
  for (TPoint p : pointer) {
    run.script.Then([p](HeadlessBackend& b) {
      EXPECT_TRUE(IsDragging);
      b.MoveTo(p.X, p.Y, backend::kLeftButton);
    });
    run.script.Then([p](HeadlessBackend& b) {
      // No clamping: the window may stand partly or wholly off the screen.
      EXPECT_EQ(ClockPosition(b), (TPoint{p.X - kGrab.X, p.Y - kGrab.Y}));
      EXPECT_EQ(Form1->Left(), p.X - kGrab.X);
      EXPECT_EQ(Form1->Top(), p.Y - kGrab.Y);
    });
  }
  run.script.Then([](HeadlessBackend& b) { b.Release(5, 900); });
  run.script.Then([](HeadlessBackend&) { EXPECT_FALSE(IsDragging); });
  run.Run();
}

TEST(Drag, AMoveOfTheWindowManagerBetweenTwoPointerMovesKeepsTheGrabbedPointUnderThePointer) {
  HeadlessRun run;
  const TPoint first{kStart + kGrab.X + 10, kStart + kGrab.Y + 10};
  run.script.Then([](HeadlessBackend& b) { b.Press(kStart + kGrab.X, kStart + kGrab.Y); });
  run.script.Then([&](HeadlessBackend& b) {
    // The pointer move comes before the window manager's move: it is measured
    // against the place the window had when it happened.
    b.MoveTo(first.X, first.Y, backend::kLeftButton);
    b.SetBounds(Form1->Handle().BackendId(), {300, 300, 225, 232});
  });
  run.script.Then([&](HeadlessBackend& b) {
    EXPECT_EQ(ClockPosition(b), (TPoint{first.X - kGrab.X, first.Y - kGrab.Y}));
    EXPECT_EQ(Form1->Left(), first.X - kGrab.X);
    b.MoveTo(500, 600, backend::kLeftButton);
  });
  run.script.Then([](HeadlessBackend& b) {
    EXPECT_EQ(ClockPosition(b), (TPoint{500 - kGrab.X, 600 - kGrab.Y}));
    EXPECT_EQ(Form1->Left(), 500 - kGrab.X);
    EXPECT_EQ(Form1->Top(), 600 - kGrab.Y);
    b.Release(500, 600);
  });
  run.Run();
}

// The library tells the backend once that the picture drags the window, with
// the window's point under the pointer, so that a window manager may take
// the move; a click or a hover says nothing.
TEST(Drag, TheBackendHearsOnceThatTheWindowIsDraggedByThePressedPoint) {
  HeadlessRun run;
  run.script.Then([](HeadlessBackend& b) {
    b.MoveTo(kStart + kGrab.X + 7, kStart + kGrab.Y + 3);
    b.Press(kStart + kGrab.X, kStart + kGrab.Y);
    b.Release(kStart + kGrab.X, kStart + kGrab.Y);
  });
  run.script.Then([](HeadlessBackend& b) {
    EXPECT_TRUE(b.MovesBegun().empty());
    b.Press(kStart + kGrab.X, kStart + kGrab.Y);
    for (int step = 1; step <= 3; ++step)
      b.MoveTo(kStart + kGrab.X + 5 * step, kStart + kGrab.Y - 2 * step, backend::kLeftButton);
    b.Release(kStart + kGrab.X + 15, kStart + kGrab.Y - 6);
  });
  run.script.Then([](HeadlessBackend& b) {
    const HeadlessBackend::MoveBegun once{Form1->Handle().BackendId(), kGrab.X, kGrab.Y};
    EXPECT_EQ(b.MovesBegun(), std::vector{once});
    EXPECT_EQ(ClockPosition(b), (TPoint{kStart + 15, kStart - 6}));
  });
  run.Run();
}

TEST(Drag, PressAndReleaseWithoutMovingLeaveTheWindow) {
  HeadlessRun run;
  run.script.Then([](HeadlessBackend& b) {
    b.Press(kStart + kGrab.X, kStart + kGrab.Y);
    b.Release(kStart + kGrab.X, kStart + kGrab.Y);
  });
  run.script.Then([](HeadlessBackend& b) {
    EXPECT_EQ(ClockPosition(b), (TPoint{kStart, kStart}));
    EXPECT_EQ(Moves(b), 0);
    EXPECT_FALSE(IsDragging);
  });
  run.Run();
}

TEST(Drag, HoveringNeverMovesTheWindow) {
  HeadlessRun run;
  run.script.Then([](HeadlessBackend& b) {
    b.MoveTo(kStart + kGrab.X, kStart + kGrab.Y);
    b.MoveTo(kStart + kGrab.X + 7, kStart + kGrab.Y + 3);
  });
  run.script.Then([](HeadlessBackend& b) { EXPECT_EQ(Moves(b), 0); });
  run.Run();
}

struct StepCase {
  const char* name;
  int dx, dy;
  int repositionings;
};

class DragSteps : public testing::TestWithParam<StepCase> {};

TEST_P(DragSteps, HorizontalFirstThenVertical) {
  const StepCase& c = GetParam();
  HeadlessRun run;
  run.script.Then([&](HeadlessBackend& b) {
    b.Press(kStart + kGrab.X, kStart + kGrab.Y);
    b.MoveTo(kStart + kGrab.X + c.dx, kStart + kGrab.Y + c.dy, backend::kLeftButton);
  });
  run.script.Then([&](HeadlessBackend& b) {
    EXPECT_EQ(Moves(b), c.repositionings);
    EXPECT_EQ(ClockPosition(b), (TPoint{kStart + c.dx, kStart + c.dy}));
  });
  run.Run();
}

INSTANTIATE_TEST_SUITE_P(Moves, DragSteps,
                         testing::Values(StepCase{"OnlyX", 9, 0, 1}, StepCase{"OnlyY", 0, -4, 1},
                                         StepCase{"Both", 5, 6, 2}, StepCase{"GrabbedPoint", 0, 0, 0}),
                         [](const testing::TestParamInfo<StepCase>& param) { return param.param.name; });

struct ButtonCase {
  const char* name;
  MouseButton button;
  unsigned held;  // the button's bit in the moves while it is down
};

class DragButtons : public testing::TestWithParam<ButtonCase> {};

// A move with no button held means the release went elsewhere, as when the
// clock was minimised during the drag: the drag ends there, and a move with
// the button held afterwards, without a press of its own, moves nothing.
TEST_P(DragButtons, TheWindowFollowsWhileTheButtonIsHeldAndNeverTheBarePointer) {
  const ButtonCase& c = GetParam();
  HeadlessRun run;
  int pictureMoves = 0;
  run.script.Then([&](HeadlessBackend& b) {
    Form1->Image1->OnMouseMove = [&](TObject* sender, TShiftState shift, int x, int y) {
      ++pictureMoves;
      Form1->Image1MouseMove(sender, shift, x, y);
    };
    b.Press(kStart + kGrab.X, kStart + kGrab.Y, c.button);
    b.MoveTo(kStart + kGrab.X - 8, kStart + kGrab.Y - 10, c.held);
  });
  run.script.Then([&](HeadlessBackend& b) {
    EXPECT_EQ(ClockPosition(b), (TPoint{kStart - 8, kStart - 10}));
    EXPECT_TRUE(IsDragging);
    TPoint p = OnScreen(b, TPoint{kGrab.X - 8, kGrab.Y - 10});
    b.MoveTo(p.X, p.Y);
  });
  run.script.Then([&](HeadlessBackend& b) {
    EXPECT_EQ(pictureMoves, 2);
    EXPECT_FALSE(IsDragging);
    EXPECT_EQ(ClockPosition(b), (TPoint{kStart - 8, kStart - 10}));
    TPoint p = OnScreen(b, TPoint{kGrab.X - 16, kGrab.Y - 20});
    b.MoveTo(p.X, p.Y, c.held);
  });
  run.script.Then([&](HeadlessBackend& b) {
    EXPECT_EQ(pictureMoves, 3);
    EXPECT_EQ(ClockPosition(b), (TPoint{kStart - 8, kStart - 10}));
    EXPECT_EQ(Moves(b), 2);
  });
  run.Run();
}

INSTANTIATE_TEST_SUITE_P(Buttons, DragButtons,
                         testing::Values(ButtonCase{"Left", MouseButton::Left, backend::kLeftButton},
                                         ButtonCase{"Right", MouseButton::Right, backend::kRightButton},
                                         ButtonCase{"Middle", MouseButton::Middle, backend::kMiddleButton}),
                         [](const testing::TestParamInfo<ButtonCase>& param) { return param.param.name; });

TEST(Drag, ALeftDragGoesOnOverLabelButtonAndOffTheWindowAndDoesNotClickClose) {
  HeadlessRun run;
  run.script.Then([](HeadlessBackend& b) { b.Press(kStart + kGrab.X, kStart + kGrab.Y); });
  // The pointer jumps to where the label, the button and nothing of the clock are.
  TPoint pointer;
  for (TPoint target : {kLabelPoint, kButtonPoint, TPoint{-30, -30}}) {
    run.script.Then([target, &pointer](HeadlessBackend& b) {
      pointer = OnScreen(b, target);
      b.MoveTo(pointer.X, pointer.Y, backend::kLeftButton);
    });
    run.script.Then([&pointer](HeadlessBackend& b) {
      // The move went to the picture, which brought the grabbed point under the pointer.
      EXPECT_EQ(OnScreen(b, kGrab), pointer);
      EXPECT_TRUE(IsDragging);
    });
  }
  run.script.Then([](HeadlessBackend& b) {
    TPoint overClose = OnScreen(b, kButtonPoint);
    b.MoveTo(overClose.X, overClose.Y, backend::kLeftButton);
  });
  run.script.Then([](HeadlessBackend& b) {
    TPoint overClose = OnScreen(b, kButtonPoint);
    b.Release(overClose.X, overClose.Y);
  });
  run.script.Then([](HeadlessBackend&) { EXPECT_FALSE(IsDragging); });
  run.Run();
  EXPECT_FALSE(run.EndedByItself());  // Close was not clicked
}

TEST(Drag, ARightDragReleasedOffThePictureStaysInForce) {
  HeadlessRun run;
  run.script.Then([](HeadlessBackend& b) {
    b.Press(kStart + kGrab.X, kStart + kGrab.Y, MouseButton::Right);
    b.MoveTo(kStart + kGrab.X + 10, kStart + kGrab.Y, backend::kRightButton);
  });
  run.script.Then([](HeadlessBackend& b) {
    EXPECT_EQ(ClockPosition(b), (TPoint{kStart + 10, kStart}));
    b.MoveTo(900, 700, backend::kRightButton);  // off the clock: no capture, so nothing happens
    b.Release(900, 700, MouseButton::Right);
  });
  run.script.Then([](HeadlessBackend& b) {
    EXPECT_TRUE(IsDragging);
    EXPECT_EQ(ClockPosition(b), (TPoint{kStart + 10, kStart}));
    // The bare pointer over the picture tells the drag its release went elsewhere.
    TPoint p = OnScreen(b, TPoint{kGrab.X + 8, kGrab.Y - 10});
    b.MoveTo(p.X, p.Y);
  });
  run.script.Then([](HeadlessBackend& b) {
    EXPECT_FALSE(IsDragging);
    EXPECT_EQ(ClockPosition(b), (TPoint{kStart + 10, kStart}));
  });
  run.Run();
}

TEST(Drag, ARightReleaseDuringALeftDragEndsIt) {
  HeadlessRun run;
  run.script.Then([](HeadlessBackend& b) {
    b.Press(kStart + kGrab.X, kStart + kGrab.Y);
    b.Press(kStart + kGrab.X, kStart + kGrab.Y, MouseButton::Right, backend::kLeftButton);
    b.Release(kStart + kGrab.X, kStart + kGrab.Y, MouseButton::Right, backend::kLeftButton);
  });
  run.script.Then([](HeadlessBackend& b) {
    EXPECT_FALSE(IsDragging);
    b.MoveTo(kStart + kGrab.X + 20, kStart + kGrab.Y + 20, backend::kLeftButton);
    b.Release(kStart + kGrab.X + 20, kStart + kGrab.Y + 20);
  });
  run.script.Then([](HeadlessBackend& b) {
    EXPECT_EQ(ClockPosition(b), (TPoint{kStart, kStart}));
    EXPECT_FALSE(IsDragging);
  });
  run.Run();
}

TEST(Drag, ADoubleClickActsAsTwoPresses) {
  HeadlessRun run;
  TShiftState secondShift = 0;
  run.script.Then([&](HeadlessBackend& b) {
    Form1->Image1->OnMouseDown = [&](TObject* sender, TMouseButton button, TShiftState shift, int x, int y) {
      secondShift = shift;
      Form1->Image1MouseDown(sender, button, shift, x, y);
    };
    b.Press(kStart + kGrab.X, kStart + kGrab.Y);
    b.Release(kStart + kGrab.X, kStart + kGrab.Y);
    b.Press(kStart + kGrab.X + 1, kStart + kGrab.Y + 1);
  });
  run.script.Then([&](HeadlessBackend& b) {
    EXPECT_TRUE(secondShift & ssDouble);
    EXPECT_TRUE(IsDragging);
    EXPECT_EQ(GrabX, kGrab.X + 1);
    b.Release(kStart + kGrab.X + 1, kStart + kGrab.Y + 1);
  });
  run.script.Then([](HeadlessBackend&) { EXPECT_FALSE(IsDragging); });
  run.Run();
}

TEST(Drag, SideButtonsAndTheWheelDoNothing) {
  HeadlessRun run;
  run.script.Then([](HeadlessBackend& b) {
    b.Press(kStart + kGrab.X, kStart + kGrab.Y, MouseButton::Other);
    b.MoveTo(kStart + kGrab.X + 30, kStart + kGrab.Y);
  });
  run.script.Then([](HeadlessBackend& b) {
    EXPECT_FALSE(IsDragging);
    EXPECT_EQ(Moves(b), 0);
    b.Press(kStart + kGrab.X, kStart + kGrab.Y);
    b.Release(kStart + kGrab.X, kStart + kGrab.Y, MouseButton::Other);
  });
  run.script.Then([](HeadlessBackend&) { EXPECT_TRUE(IsDragging); });
  run.Run();
}

TEST(Drag, PressesOnTheTimeOrOnCloseStartNoDrag) {
  HeadlessRun run;
  run.script.Then([](HeadlessBackend& b) {
    b.Press(kStart + kLabelPoint.X, kStart + kLabelPoint.Y);
    b.MoveTo(kStart + kLabelPoint.X + 5, kStart + kLabelPoint.Y, backend::kLeftButton);
    b.Release(kStart + kLabelPoint.X + 5, kStart + kLabelPoint.Y);
  });
  run.script.Then([](HeadlessBackend& b) {
    EXPECT_FALSE(IsDragging) << "label";
    b.Press(kStart + kButtonPoint.X, kStart + kButtonPoint.Y, MouseButton::Right);
    b.MoveTo(kStart + kButtonPoint.X + 5, kStart + kButtonPoint.Y, backend::kRightButton);
  });
  run.script.Then([](HeadlessBackend& b) {
    EXPECT_FALSE(IsDragging);
    EXPECT_EQ(Moves(b), 0);
  });
  run.Run();
}

TEST(Drag, APressOnTheCutOutOrACornerReachesWhatLiesBeneath) {
  HeadlessRun run;
  run.script.Then([](HeadlessBackend& b) {
    for (TPoint seeThrough : {TPoint{160, 95}, TPoint{2, 2}, TPoint{222, 229}}) {
      b.Press(kStart + seeThrough.X, kStart + seeThrough.Y);
      b.MoveTo(kStart + seeThrough.X + 30, kStart + seeThrough.Y + 30, backend::kLeftButton);
      b.Release(kStart + seeThrough.X + 30, kStart + seeThrough.Y + 30);
    }
  });
  run.script.Then([](HeadlessBackend& b) {
    EXPECT_FALSE(IsDragging);
    EXPECT_EQ(Moves(b), 0);
    EXPECT_GE(b.InputBeneath(), 6);
  });
  run.Run();
}

TEST(Drag, WithoutShapesTheCutOutIsShownAndADragMayStartThere) {
  HeadlessRun run;
  run.backend.WithoutShapes();
  run.script.Then([](HeadlessBackend& b) {
    EXPECT_FALSE(WindowOf(b, *Form1).shape.has_value());
    b.Press(kStart + 160, kStart + 95);
    b.MoveTo(kStart + 190, kStart + 125, backend::kLeftButton);
    b.Release(kStart + 190, kStart + 125);
  });
  run.script.Then([](HeadlessBackend& b) {
    EXPECT_EQ(ClockPosition(b), (TPoint{kStart + 30, kStart + 30}));
    EXPECT_EQ(b.InputBeneath(), 0);
  });
  run.Run();
}

TEST(Drag, ACaptureTheSystemEndsLeavesTheDragButInputGoesByPositionAgain) {
  HeadlessRun run;
  run.script.Then([](HeadlessBackend& b) { b.Press(kStart + kGrab.X, kStart + kGrab.Y); });
  run.script.Then([](HeadlessBackend& b) {
    ASSERT_EQ(b.Grab(), Form1->Handle().BackendId());
    b.EndGrab();
    // The button still held over the time: the label takes the move, nothing moves.
    b.MoveTo(kStart + kLabelPoint.X, kStart + kLabelPoint.Y, backend::kLeftButton);
  });
  run.script.Then([](HeadlessBackend& b) {
    EXPECT_EQ(Moves(b), 0);
    EXPECT_TRUE(IsDragging);
    // Over the picture the drag, still in force, brings the grabbed point back under the pointer.
    b.MoveTo(kStart + kGrab.X + 20, kStart + kGrab.Y, backend::kLeftButton);
  });
  run.script.Then([](HeadlessBackend& b) {
    EXPECT_EQ(ClockPosition(b), (TPoint{kStart + 20, kStart}));
    b.Release(kStart + kGrab.X + 20, kStart + kGrab.Y);
  });
  run.script.Then([](HeadlessBackend&) { EXPECT_FALSE(IsDragging); });
  run.Run();
}

TEST(Drag, CancellingTheCaptureEndsTheDragWhereTheWindowIs) {
  HeadlessRun run;
  run.script.Then([](HeadlessBackend& b) {
    b.Press(kStart + kGrab.X, kStart + kGrab.Y);
    b.MoveTo(kStart + kGrab.X + 15, kStart + kGrab.Y + 5, backend::kLeftButton);
  });
  run.script.Then([](HeadlessBackend& b) {
    // The system takes the pointer away, as when the task switcher comes up.
    ASSERT_NE(b.Grab(), 0u);
    b.Send({.type = backend::Event::Type::CancelMode, .window = b.Grab()});
  });
  run.script.Then([](HeadlessBackend& b) {
    EXPECT_FALSE(IsDragging);
    EXPECT_EQ(b.Grab(), 0u);
    b.MoveTo(kStart + kGrab.X + 60, kStart + kGrab.Y + 60, backend::kLeftButton);
  });
  run.script.Then([](HeadlessBackend& b) { EXPECT_EQ(ClockPosition(b), (TPoint{kStart + 15, kStart + 5})); });
  run.Run();
}

TEST(Drag, ABurstOfMovesBecomesOneDeliveredMove) {
  HeadlessRun run;
  run.script.Then([](HeadlessBackend& b) {
    b.Press(kStart + kGrab.X, kStart + kGrab.Y);
    for (int i = 1; i <= 20; ++i) b.MoveTo(kStart + kGrab.X + i, kStart + kGrab.Y + i, backend::kLeftButton);
  });
  run.script.Then([](HeadlessBackend& b) {
    EXPECT_EQ(ClockPosition(b), (TPoint{kStart + 20, kStart + 20}));
    EXPECT_EQ(Moves(b), 2);
  });
  run.Run();
}

}  // namespace
