#include "backend/x11/DragHandOver.h"

#include <algorithm>
#include <cstdlib>

namespace backend {

using Type = DragRequest::Type;

DragRequests DragHandOver::Pressed(WindowId window, int x, int y) {
  // A press reaches us only when no manager holds the pointer: any move of
  // the last drag is over.
  phase_ = Phase::Pressed;
  window_ = window;
  manager_ = {};
  pressX_ = pointerX_ = x;
  pressY_ = pointerY_ = y;
  programDragging_ = false;
  return {};
}

DragRequests DragHandOver::Released(int x, int y) {
  DragRequests requests;
  if (phase_ == Phase::HandedOver) {
    // The release came before the manager took the pointer: it would move
    // the window with the bare pointer until the next click. Told to stop,
    // it puts the window back where its move began; the window goes where
    // the button went up, and the program hears of it as of any move.
    requests.Add(Type::CancelMove, x, y);
    if (!manager_.placesWindows) requests.Add(Type::MoveWindow, x - grabbedX_, y - grabbedY_);
    requests.Add(Type::ReportPlace);
  } else if (programDragging_ && manager_.placesWindows && phase_ != Phase::ManagerMoves) {
    // The program's moves were not made: it hears where the window stayed.
    requests.Add(Type::ReportPlace);
  }
  // After the manager held the pointer, a release is its leftover: the
  // window stays where the manager put it.
  phase_ = Phase::Idle;
  programDragging_ = false;
  return requests;
}

DragRequests DragHandOver::Motion(int x, int y, bool leftHeld) {
  // Once the manager holds the pointer, what we see of it says nothing of
  // where the button goes up.
  if (!leftHeld || phase_ == Phase::Idle || phase_ == Phase::ManagerMoves) return {};
  pointerX_ = x;
  pointerY_ = y;
  return AskIfFarEnough();
}

DragRequests DragHandOver::BeginMove(WindowId window, int grabbedX, int grabbedY, Manager manager) {
  // A release already seen ends the drag: the program's moves stand.
  if (phase_ != Phase::Pressed || window != window_) return {};
  grabbedX_ = grabbedX;
  grabbedY_ = grabbedY;
  programDragging_ = true;
  manager_ = manager;
  phase_ = manager.movesWithPointer ? Phase::Dragging : Phase::ProgramMoves;
  return AskIfFarEnough();
}

DragRequests DragHandOver::AskIfFarEnough() {
  DragRequests requests;
  // A manager that places windows itself starts its move from where the
  // pointer is when it hears of it, and the window does not move before:
  // the sooner the better.
  const int distance = std::max(std::abs(pointerX_ - pressX_), std::abs(pointerY_ - pressY_));
  const int needed = manager_.placesWindows ? 1 : kHandOverDistance;
  if (phase_ != Phase::Dragging || distance < needed) return requests;
  // The events read so far may be behind: a release already made must not
  // start a move that would then wait for the next click to end.
  phase_ = Phase::Asking;
  requests.Add(Type::AskButton);
  return requests;
}

DragRequests DragHandOver::ButtonAnswered(std::optional<std::pair<int, int>> heldAt, unsigned long request) {
  DragRequests requests;
  if (phase_ != Phase::Asking) return requests;
  if (!heldAt) {
    phase_ = Phase::ProgramMoves;
    return requests;
  }
  pointerX_ = heldAt->first;
  pointerY_ = heldAt->second;
  // The window first goes where the pointer holds it now, as the program
  // would have it after the motions not read yet; the manager then moves it
  // by as much as the pointer goes from there, so the grabbed point stays
  // under the pointer even when no motion follows. The manager can only take
  // a pointer that nobody holds, and the release now goes to it: the
  // program's drag ends here.
  if (!manager_.placesWindows) requests.Add(Type::MoveWindow, pointerX_ - grabbedX_, pointerY_ - grabbedY_);
  requests.Add(Type::Ungrab);
  requests.Add(Type::HandOver, pointerX_, pointerY_);
  requests.Add(Type::EndProgramDrag);
  phase_ = Phase::HandedOver;
  handOverRequest_ = request;
  return requests;
}

DragRequests DragHandOver::ManagerMoved(WindowId window, unsigned long request) {
  // Serial numbers wrap around; the distance tells which came first.
  const bool afterHandOver = static_cast<long>(request - handOverRequest_) >= 0;
  if (phase_ == Phase::HandedOver && window == window_ && afterHandOver) phase_ = Phase::ManagerMoves;
  return {};
}

DragRequests DragHandOver::ProgramUngrabbed() {
  DragRequests requests;
  // The program took the moves it asked for meanwhile as made; it hears
  // where the window is, and later of each move the manager makes.
  if (programDragging_ && Handed()) requests.Add(Type::ReportPlace);
  programDragging_ = false;
  return requests;
}

DragRequests DragHandOver::GrabEnded(WindowId window) {
  if (window == window_ && !Handed()) {
    phase_ = Phase::Idle;
    programDragging_ = false;
  }
  return {};
}

}  // namespace backend
