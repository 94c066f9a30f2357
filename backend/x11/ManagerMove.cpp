// Drags handed to the window manager. A program drags its window by moving
// it while it holds the pointer; some managers (sway's XWayland, for one)
// ignore a client's own moves, and every compositor moves a window more
// smoothly itself. So once the pointer has gone a few pixels with the left
// button held, the move the program asks for is handed over with EWMH's
// _NET_WM_MOVERESIZE instead: the manager takes the pointer, moves the window
// until the release and reports where it is through ConfigureNotify as any
// move of its own. Sent on the press, the message would leave a quick
// click's window following the pointer until the next click (openbox, sway).
// A release between our look at the button and the manager's taking the
// pointer would do the same; it then reaches our window instead of the
// manager, which is told with _NET_WM_MOVERESIZE_CANCEL that the move is
// over, and the window goes where the button went up.
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <utility>

#include "backend/x11/WindowProperties.h"
#include "backend/x11/X11Backend.h"

namespace backend {
namespace {

// How far the pointer goes with the button held before the manager moves
// the window; below it the window moves itself, so a click that jitters a
// pixel never starts the manager's move.
constexpr int kManagerMoveDistance = 4;
// _NET_WM_MOVERESIZE's directions for a move with the pointer and for the
// end of a move the manager missed, and the source that says the request
// comes from an application.
constexpr long kMoveWithPointer = 8;
constexpr long kCancelMove = 11;
constexpr long kSourceApplication = 1;
// The longest _NET_SUPPORTED looked through; managers list about a hundred.
constexpr long kMaxSupportedAtoms = 1024;

}  // namespace

void X11Backend::NotePress(const XButtonEvent& event, WindowId id) {
  if (event.button != Button1) return;
  const WindowId handedOver = std::exchange(handedOver_, 0);
  if (event.type == ButtonRelease) {
    // The manager holds the pointer while it moves a window: this release
    // came before it took the pointer, and it would move the window until
    // the next click. Told to stop, it puts the window back where its move
    // began; the drag ends where the button went up, and the program hears
    // of that move as of any other's.
    if (const WindowRecord* moved = Find(handedOver)) {
      SendToWindowManager(moved->handle, atoms_.netWmMoveResize,
                          {event.x_root, event.y_root, kCancelMove, Button1, kSourceApplication});
      XMoveWindow(display_, moved->handle, event.x_root - press_.grabbedX, event.y_root - press_.grabbedY);
    }
    press_ = {};
    return;
  }
  const WindowRecord* record = Find(id);
  if (record == nullptr) {
    press_ = {};
    return;
  }
  // The event's x, y are relative to where the window was when the server
  // made it: the point of the window the pointer holds.
  press_ = {.window = id,
            .grabbedX = event.x,
            .grabbedY = event.y,
            .originX = record->bounds.x,
            .originY = record->bounds.y};
}

bool X11Backend::MoveGoesToManager(WindowRecord& record, WindowId id, const Rect& wanted) {
  if (managerMoving_ == id)
    // The manager carries the drag on: the moves asked for by the program's
    // drag until it hears the drag was taken are the manager's to make.
    return wanted.width == record.bounds.width && wanted.height == record.bounds.height;
  const bool dragging = id != 0 && grabbed_ == id && press_.window == id && !press_.decided;
  if (!dragging || wanted.width != record.bounds.width || wanted.height != record.bounds.height) return false;
  // The program moves the window by as much as the pointer went.
  const int distance = std::max(std::abs(wanted.x - press_.originX), std::abs(wanted.y - press_.originY));
  if (distance < kManagerMoveDistance) return false;
  press_.decided = true;
  const auto pointer = ManagerMovesWindows() ? LeftButtonHeldAt() : std::nullopt;
  if (!pointer) return false;
  // The window first goes where the pointer holds it now, as the program
  // would have it after this motion and any not read yet; the manager then
  // moves it by as much as the pointer goes from there, so the grabbed point
  // stays under the pointer even when no motion follows.
  record.bounds.x = record.normalBounds.x = pointer->first - press_.grabbedX;
  record.bounds.y = record.normalBounds.y = pointer->second - press_.grabbedY;
  XMoveWindow(display_, record.handle, record.bounds.x, record.bounds.y);
  const long anchorX = pointer->first;
  const long anchorY = pointer->second;
  // The manager can only take a pointer that nobody holds.
  grabbed_ = 0;
  XUngrabPointer(display_, CurrentTime);
  SendToWindowManager(record.handle, atoms_.netWmMoveResize,
                      {anchorX, anchorY, kMoveWithPointer, Button1, kSourceApplication});
  XFlush(display_);
  managerMoving_ = handedOver_ = id;
  // The release now goes to the manager: the program's drag ends here.
  Queue(Event::Type::CancelMode, id);
  return true;
}

void X11Backend::EndManagerMove() {
  const WindowId id = std::exchange(managerMoving_, 0);
  const WindowRecord* record = Find(id);
  if (record == nullptr) return;
  // The program took the moves it asked for as made; it hears where the
  // window is, and later of each move the manager makes.
  Event out;
  out.type = Event::Type::Moved;
  out.window = id;
  out.rect = record->bounds;
  Queue(out);
}

bool X11Backend::ManagerMovesWindows() {
  if (!WindowManagerRunning()) return false;
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long remaining = 0;
  unsigned char* data = nullptr;
  bool listed = false;
  if (XGetWindowProperty(display_, root_, atoms_.netSupported, 0, kMaxSupportedAtoms, False, XA_ATOM, &type,
                         &format, &count, &remaining, &data) == Success &&
      type == XA_ATOM && format == 32 && data != nullptr) {
    const auto* atoms = reinterpret_cast<const Atom*>(data);
    listed = std::find(atoms, atoms + count, atoms_.netWmMoveResize) != atoms + count;
  }
  if (data != nullptr) XFree(data);
  return listed;
}

std::optional<std::pair<int, int>> X11Backend::LeftButtonHeldAt() {
  // The events read so far may be behind: a release already made must not
  // start a move that would then wait for the next click to end.
  Window rootReturn = None;
  Window child = None;
  int rootX = 0, rootY = 0, x = 0, y = 0;
  unsigned state = 0;
  if (!XQueryPointer(display_, root_, &rootReturn, &child, &rootX, &rootY, &x, &y, &state) ||
      (state & Button1Mask) == 0)
    return std::nullopt;
  return std::pair{rootX, rootY};
}

}  // namespace backend
