// A drag's hand-over to the window manager, event by event as the managers
// were seen to send them (xtrace of the clock, Debian 12): where the window
// ends and what the backend asked of the server on the way. The window
// opens at 204,204 and is pressed at its point 112,200 unless said.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "backend/x11/DragHandOver.h"

namespace {

using backend::DragHandOver;
using backend::DragRequest;
using backend::DragRequests;
using T = DragRequest::Type;

constexpr backend::WindowId kWindow = 1;
using Manager = DragHandOver::Manager;
constexpr Manager kManager{.movesWithPointer = true};
constexpr Manager kNoManager{};
// sway: every move the program asks for centres the window.
constexpr Manager kSway{.movesWithPointer = true, .placesWindows = true};

struct Point {
  int x = 0, y = 0;
  bool operator==(const Point&) const = default;
};

// The server, the window manager and the program around the hand-over.
struct Desk {
  DragHandOver drag;
  Manager manager = kManager;
  Point place{204, 204};  // where the window is
  unsigned long serial = 1;  // the number of our next request
  std::vector<DragRequest> sent;
  // The program's drag, as the clock's handlers make it: it moves the window
  // by as much as the pointer went, and says once that it drags it.
  bool programDrags = false;
  bool moveBegun = false;
  Point grabbed;
  unsigned long handOver = 0;  // the number of the hand-over's first request

  // A move of ours; sway centres the window instead.
  void Move(Point to) { place = manager.placesWindows ? Point{399, 268} : to; }

  void Carry(const DragRequests& requests) {
    for (const DragRequest& request : requests) {
      sent.push_back(request);
      if (request.type == T::MoveWindow) Move({request.x, request.y});
      if (request.type != T::EndProgramDrag && request.type != T::ReportPlace) ++serial;
    }
  }
};

using Step = std::function<void(Desk&)>;

Step OpensAt(int x, int y) {
  return [=](Desk& d) { d.place = {x, y}; };
}

Step Press(int x, int y) {
  return [=](Desk& d) {
    d.Carry(d.drag.Pressed(kWindow, x, y));
    d.programDrags = true;
    d.moveBegun = false;
    d.grabbed = {x - d.place.x, y - d.place.y};
  };
}
Step Motion(int x, int y) {
  return [=](Desk& d) {
    d.Carry(d.drag.Motion(x, y, true));
    if (!d.programDrags) return;
    if (!std::exchange(d.moveBegun, true))
      d.Carry(d.drag.BeginMove(kWindow, d.grabbed.x, d.grabbed.y, d.manager));
    if (d.drag.ProgramMayMove(kWindow)) d.Move({x - d.grabbed.x, y - d.grabbed.y});
  };
}
// A motion with no button held, or one the program has not read yet.
Step BareMotion(int x, int y) {
  return [=](Desk& d) { d.Carry(d.drag.Motion(x, y, false)); };
}
Step UnreadMotion(int x, int y) {
  return [=](Desk& d) { d.Carry(d.drag.Motion(x, y, true)); };
}
Step Release(int x, int y) {
  return [=](Desk& d) {
    d.Carry(d.drag.Released(x, y));
    if (std::exchange(d.programDrags, false)) d.Carry(d.drag.ProgramUngrabbed());
  };
}
// The server's answer to AskButton.
Step HeldAt(int x, int y) {
  return [=](Desk& d) {
    d.handOver = d.serial;
    d.Carry(d.drag.ButtonAnswered(std::pair{x, y}, d.serial));
  };
}
Step AlreadyUp() {
  return [](Desk& d) { d.Carry(d.drag.ButtonAnswered(std::nullopt, d.serial)); };
}
// The program heard the pointer was taken, and let it go.
Step ProgramCancelled() {
  return [](Desk& d) {
    d.programDrags = false;
    d.Carry(d.drag.ProgramUngrabbed());
  };
}
// A ConfigureNotify of the manager's, real or synthetic.
Step Configured(int x, int y) {
  return [=](Desk& d) {
    d.place = {x, y};
    d.Carry(d.drag.ManagerMoved(kWindow, d.serial - 1));
  };
}
// LeaveNotify: the manager's grab (openbox), or XWayland's compositor took the pointer (mutter).
Step Left() {
  return [](Desk& d) { d.Carry(d.drag.PointerLeft(kWindow, d.serial - 1)); };
}
// A LeaveNotify the server made before it read the hand-over.
Step LeftEarlier() {
  return [](Desk& d) { d.Carry(d.drag.PointerLeft(kWindow, d.handOver - 1)); };
}
// A release read before the program handled the motions that came first.
Step UnreadRelease(int x, int y) {
  return [=](Desk& d) { d.Carry(d.drag.Released(x, y)); };
}
// The program handles a motion read earlier: it moves the window and says it drags it.
Step ProgramMovesTo(int x, int y) {
  return [=](Desk& d) {
    d.Carry(d.drag.BeginMove(kWindow, d.grabbed.x, d.grabbed.y, d.manager));
    if (d.drag.ProgramMayMove(kWindow)) d.Move({x - d.grabbed.x, y - d.grabbed.y});
  };
}

struct Case {
  std::string name;
  Manager manager;
  std::vector<Step> steps;
  Point end;
  std::vector<DragRequest> sent;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

}  // namespace

namespace backend {
void PrintTo(const DragRequest& r, std::ostream* out) {
  *out << "{" << static_cast<int>(r.type) << " " << r.x << "," << r.y << "}";
}
}  // namespace backend

namespace {

std::vector<DragRequest> HandOver(Point window, Point pointer) {
  return {{T::AskButton},
          {T::MoveWindow, window.x, window.y},
          {T::Ungrab},
          {T::HandOver, pointer.x, pointer.y},
          {T::EndProgramDrag}};
}
// sway centres a window on every move a client asks for: none is made.
std::vector<DragRequest> SwayHandOver(Point pointer) {
  return {{T::AskButton}, {T::Ungrab}, {T::HandOver, pointer.x, pointer.y}, {T::EndProgramDrag}};
}
std::vector<DragRequest> Then(std::vector<DragRequest> first, const std::vector<DragRequest>& more) {
  first.insert(first.end(), more.begin(), more.end());
  return first;
}

class DragHandOverTest : public testing::TestWithParam<Case> {};

TEST_P(DragHandOverTest, EndsWhereTheButtonWentUp) {
  Desk desk;
  desk.manager = GetParam().manager;
  for (const Step& step : GetParam().steps) step(desk);
  EXPECT_EQ(desk.place, GetParam().end) << "at " << desk.place.x << "," << desk.place.y;
  EXPECT_EQ(desk.sent, GetParam().sent);
}

const DragRequest kReport{T::ReportPlace};

INSTANTIATE_TEST_SUITE_P(
    Managers, DragHandOverTest,
    testing::Values(
        // Press on the disc, 10 steps of +15,+10, release: openbox grabs the
        // pointer (LeaveNotify, mode Grab), says where the window is at the
        // end with a synthetic ConfigureNotify and keeps the release.
        Case{"OpenboxDrag",
             kManager,
             {Press(316, 404), Motion(331, 414), HeldAt(331, 414), Left(), ProgramCancelled(),
              Configured(354, 304)},
             {354, 304},
             Then(HandOver({219, 214}, {331, 414}), {kReport})},
        // Openbox busy: the release reaches the window before openbox took
        // the pointer; it would move the window with the bare pointer.
        Case{"OpenboxMissedTheRelease",
             kManager,
             {Press(316, 404), Motion(318, 405), Motion(324, 409), HeldAt(324, 409), Motion(336, 416),
              ProgramCancelled(), Release(336, 416)},
             {224, 216},
             Then(HandOver({212, 209}, {324, 409}), {kReport, {T::CancelMove, 336, 416}, {T::MoveWindow, 224, 216},
                                                     kReport})},
        // A leave the server made before it read the hand-over (the pointer
        // ran ahead of the window) says nothing of the manager.
        Case{"OpenboxMissedTheReleaseAfterAnEarlierLeave",
             kManager,
             {Press(316, 404), Motion(330, 414), HeldAt(330, 414), LeftEarlier(), Release(330, 414)},
             {218, 214},
             Then(HandOver({218, 214}, {330, 414}), {{T::CancelMove, 330, 414}, {T::MoveWindow, 218, 214}, kReport})},
        // GNOME Shell 43: press (339,404), one motion of +6,+4, release
        // within 50 ms. Mutter takes the pointer off XWayland (LeaveNotify)
        // and XWayland hands the release over late, with the next motion,
        // at the pointer's place then (355,408).
        Case{"MutterQuickShortDrag",
             kManager,
             {Press(339, 404), Motion(345, 408), HeldAt(345, 408), Left(), ProgramCancelled(), UnreadMotion(355, 408),
              Release(355, 408), BareMotion(365, 408)},
             {210, 208},
             Then(HandOver({210, 208}, {345, 408}), {kReport})},
        Case{"MutterDrag",
             kManager,
             {Press(316, 404), Motion(331, 414), HeldAt(331, 414), Left(), ProgramCancelled(),
              Configured(354, 304)},
             {354, 304},
             Then(HandOver({219, 214}, {331, 414}), {kReport})},
        // sway 1.7 (clock centred at 399,268, pressed at 511,468): a real
        // ConfigureNotify at every step, then every release reaches the
        // window. sway moves from where the pointer is when the message
        // comes, so the window ends short by the first step.
        Case{"SwayDrag",
             kSway,
             {OpensAt(399, 268), Press(511, 468), Motion(526, 478), HeldAt(526, 478), ProgramCancelled(),
              Configured(414, 278), Configured(534, 358), Release(661, 568)},
             {534, 358},
             Then(SwayHandOver({526, 478}), {kReport})},
        // The next drag, back by 150,100 in steps of 3,2, from where the
        // last one left the window: a move of the program's own would have
        // centred it first. The first motion hands it over.
        Case{"SwaySecondDrag",
             kSway,
             {OpensAt(534, 358), Press(646, 558), Motion(643, 556), HeldAt(643, 556), ProgramCancelled(),
              Configured(387, 260), Release(496, 458)},
             {387, 260},
             Then(SwayHandOver({643, 556}), {kReport})},
        // A click that jitters: the release comes before sway moved the window.
        Case{"SwayClickThatBarelyMoves",
             kSway,
             {OpensAt(534, 358), Press(646, 558), Motion(648, 559), HeldAt(648, 559), ProgramCancelled(),
              Release(648, 559)},
             {534, 358},
             Then(SwayHandOver({648, 559}), {kReport, {T::CancelMove, 648, 559}, kReport})},
        // KWin 5.27: synthetic ConfigureNotify during the move, and a flick
        // of +6,+4 ends exactly.
        Case{"KWinFlick",
             kManager,
             {Press(316, 404), Motion(322, 408), HeldAt(322, 408), Configured(210, 208), ProgramCancelled()},
             {210, 208},
             Then(HandOver({210, 208}, {322, 408}), {kReport})},
        // The program's own moves go on until it hears the drag was taken.
        Case{"ProgramMovesMeanwhileAreTheManagers",
             kManager,
             {Press(316, 404), Motion(331, 414), HeldAt(331, 414), Motion(340, 420), Left(), ProgramCancelled()},
             {219, 214},
             Then(HandOver({219, 214}, {331, 414}), {kReport})},
        Case{"WithoutAManagerTheProgramMovesIt",
             kNoManager,
             {Press(316, 404), Motion(331, 414), Motion(466, 504), Release(466, 504)},
             {354, 304},
             {}},
        // A click that jitters a pixel or two never reaches the manager.
        Case{"ClickThatBarelyMoves",
             kManager,
             {Press(316, 404), Motion(318, 405), Release(318, 405), BareMotion(600, 500)},
             {206, 205},
             {}},
        // The release was read before the program moved the window.
        Case{"ReleasedBeforeTheProgramSaidItDrags",
             kManager,
             {Press(316, 404), UnreadMotion(356, 434), UnreadRelease(356, 434), ProgramMovesTo(356, 434)},
             {244, 234},
             {}},
        // The button went up before the server was asked: the release on its
        // way ends the drag, the program's.
        Case{"ButtonUpWhenAsked",
             kManager,
             {Press(316, 404), Motion(324, 409), AlreadyUp(), Release(324, 409)},
             {212, 209},
             {{T::AskButton}}}),
    [](const testing::TestParamInfo<Case>& param) { return param.param.name; });

TEST(DragHandOver, ProgramMovesAreMadeAgainOnceItLetThePointerGo) {
  Desk desk;
  for (const Step& step : {Press(316, 404), Motion(331, 414), HeldAt(331, 414)}) step(desk);
  EXPECT_FALSE(desk.drag.ProgramMayMove(kWindow));
  ProgramCancelled()(desk);
  EXPECT_TRUE(desk.drag.ProgramMayMove(kWindow));
}

}  // namespace
