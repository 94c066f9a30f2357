// A drag of one of our windows by the left button, and its hand-over to the
// window manager. Some managers (sway's XWayland, for one) ignore a client's
// own moves, and every compositor moves a window more smoothly itself, so
// once the pointer has gone a few pixels with the button held the move goes
// to the manager with EWMH's _NET_WM_MOVERESIZE: the manager takes the
// pointer, moves the window until the release and reports where it is
// through ConfigureNotify. Sent on the press, the message would leave a quick
// click's window following the pointer until the next click (openbox, sway).
// Under sway, which centres a floating window on every move a client asks
// for, the program's own moves are not made and the drag goes over at the
// first motion: sway starts its move from where the pointer is then.
//
// What a release that reaches us after the hand-over means is decided here
// alone, from what the managers were seen to do:
// - openbox takes the pointer with a grab (our window hears it leave) and
//   eats the release; the one we see came before its grab, so it never ends
//   its move: it is told to (_NET_WM_MOVERESIZE_CANCEL) and the window goes
//   where the button went up, which is where that release happened.
// - sway leaves us every release, but only after it moved the window.
// - mutter takes the pointer off XWayland (our window hears it leave); after
//   a quick release XWayland hands us the release late, with the next
//   motion, where the pointer is by then.
// So once the manager has shown it holds the pointer (it moved the window,
// or the pointer left it) a release changes nothing: the window stays where
// the manager put it, never further than where the button went up.
//
// Each input returns the requests the backend then makes, in order; nothing
// here talks to X, so the rules are tested without a server.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>

#include "backend/Backend.h"

namespace backend {

struct DragRequest {
  enum class Type : std::uint8_t {
    AskButton,      // whether the left button is still held, and where the pointer is: answer with ButtonAnswered
    MoveWindow,     // the window to x, y
    Ungrab,         // let the pointer go, so the manager can take it
    HandOver,       // _NET_WM_MOVERESIZE: the manager moves the window with the pointer, now at x, y
    CancelMove,     // _NET_WM_MOVERESIZE_CANCEL, the button having gone up at x, y
    EndProgramDrag,  // the program hears the pointer was taken (CancelMode)
    ReportPlace,    // the program hears where the window is (Moved)
  };
  Type type;
  int x = 0, y = 0;
  bool operator==(const DragRequest&) const = default;
};

// A few requests in order; an input makes at most five.
class DragRequests {
 public:
  void Add(DragRequest::Type type, int x = 0, int y = 0) { items_[count_++] = {type, x, y}; }
  const DragRequest* begin() const { return items_.data(); }
  const DragRequest* end() const { return items_.data() + count_; }
  std::size_t size() const { return count_; }

 private:
  std::array<DragRequest, 6> items_{};
  std::size_t count_ = 0;
};

class DragHandOver {
 public:
  // What the window manager does with a drag.
  struct Manager {
    bool movesWithPointer = false;  // it lists _NET_WM_MOVERESIZE
    // It puts the window where it wants on every move a client asks for:
    // sway's (wlroots') centres a floating window each time, so a drag's own
    // moves would take the window back to the middle of the screen.
    bool placesWindows = false;
  };

  // How far the pointer goes with the button held before the manager moves
  // the window; below it the program moves it, so a click that jitters a
  // pixel never starts the manager's move (except where the manager places
  // windows itself).
  static constexpr int kHandOverDistance = 4;

  enum class Phase {
    Idle,          // no left button held on our windows that we know of
    Pressed,       // held on `window`; the program has not said it drags it
    ProgramMoves,  // the program drags the window; the manager will not take it
    Dragging,      // the program drags the window; it goes to the manager once the pointer went far enough
    Asking,        // the server was asked whether the button is still held
    HandedOver,    // the manager was asked to move the window; it has not shown it holds the pointer yet
    ManagerMoves,  // the manager holds the pointer and moves the window
  };

  Phase Current() const { return phase_; }
  WindowId Window() const { return window_; }

  // The left button went down on `window`, or up, at root x, y.
  DragRequests Pressed(WindowId window, int x, int y);
  DragRequests Released(int x, int y);
  // The pointer moved over or grabbed by one of our windows.
  DragRequests Motion(int x, int y, bool leftHeld);
  // The program drags `window` by its point grabbedX, grabbedY (window
  // coordinates), before it moves it.
  DragRequests BeginMove(WindowId window, int grabbedX, int grabbedY, Manager manager);
  // The answer to AskButton: where the pointer is while the button is held,
  // nullopt when it is up (its release is on its way). `request`: the
  // number the server gives the next request of ours.
  DragRequests ButtonAnswered(std::optional<std::pair<int, int>> heldAt, unsigned long request);
  // Someone else moved `window` (a ConfigureNotify, real or synthetic, that
  // is not the notice of our own move), or the pointer left it; `request`:
  // the number of our last request the server had read when it said so.
  DragRequests ManagerMoved(WindowId window, unsigned long request);
  DragRequests PointerLeft(WindowId window, unsigned long request) { return ManagerMoved(window, request); }
  // The program let the pointer go.
  DragRequests ProgramUngrabbed();
  // The server ended our grab itself (the window is no longer viewable).
  DragRequests GrabEnded(WindowId window);

  // Whether a move the program asks for is made: not while the manager has
  // the drag and the program has not heard so yet, nor any of the drag
  // under a manager that places windows itself.
  bool ProgramMayMove(WindowId window) const {
    return !(programDragging_ && window == window_ && (Handed() || manager_.placesWindows));
  }

 private:
  bool Handed() const { return phase_ == Phase::HandedOver || phase_ == Phase::ManagerMoves; }
  DragRequests AskIfFarEnough();

  Phase phase_ = Phase::Idle;
  WindowId window_ = 0;
  int pressX_ = 0, pressY_ = 0;      // where the button went down
  int pointerX_ = 0, pointerY_ = 0;  // where the pointer was last seen with the button held
  int grabbedX_ = 0, grabbedY_ = 0;  // the point of the window the pointer holds
  // The number of the hand-over's first request: what the server said
  // before it read that says nothing of the manager's move.
  unsigned long handOverRequest_ = 0;
  // The program still holds the pointer: its drag moves are not made while
  // the manager moves the window.
  bool programDragging_ = false;
  Manager manager_;
};

}  // namespace backend
