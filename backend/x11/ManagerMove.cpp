// Drags of our windows, as DragHandOver decides them, carried out on X.
#include <algorithm>
#include <optional>
#include <utility>

#include "backend/x11/WindowProperties.h"
#include "backend/x11/X11Backend.h"

namespace backend {
namespace {

// _NET_WM_MOVERESIZE's directions for a move with the pointer and for the
// end of a move the manager missed, and the source that says the request
// comes from an application.
constexpr long kMoveWithPointer = 8;
constexpr long kCancelMove = 11;
constexpr long kSourceApplication = 1;
// The longest _NET_SUPPORTED looked through; managers list about a hundred.
constexpr long kMaxSupportedAtoms = 1024;
constexpr long kMaxNameBytes = 256;
// The name sway's (wlroots') XWayland window manager gives itself.
constexpr const char* kWlrootsManager = "wlroots wm";

}  // namespace

void X11Backend::BeginMove(WindowId window, int grabbedX, int grabbedY) {
  if (!Usable() || Find(window) == nullptr || drag_.Current() != DragHandOver::Phase::Pressed) return;
  Carry(drag_.BeginMove(window, grabbedX, grabbedY, Manager()));
}

void X11Backend::Carry(const DragRequests& requests) {
  const WindowId id = drag_.Window();
  WindowRecord* record = Usable() ? Find(id) : nullptr;
  if (record == nullptr) return;
  for (const DragRequest& request : requests) {
    switch (request.type) {
      case DragRequest::Type::AskButton:
        Carry(drag_.ButtonAnswered(LeftButtonHeldAt(), NextRequest(display_)));
        break;
      case DragRequest::Type::MoveWindow:
        record->bounds.x = record->normalBounds.x = request.x;
        record->bounds.y = record->normalBounds.y = request.y;
        ExpectNotice(*record, record->bounds);
        XMoveWindow(display_, record->handle, request.x, request.y);
        break;
      case DragRequest::Type::Ungrab:
        grabbed_ = 0;
        XUngrabPointer(display_, CurrentTime);
        break;
      case DragRequest::Type::HandOver:
      case DragRequest::Type::CancelMove:
        SendToWindowManager(record->handle, atoms_.netWmMoveResize,
                            {request.x, request.y,
                             request.type == DragRequest::Type::HandOver ? kMoveWithPointer : kCancelMove,
                             Button1, kSourceApplication});
        XFlush(display_);
        break;
      case DragRequest::Type::EndProgramDrag:
        Queue(Event::Type::CancelMode, id);
        break;
      case DragRequest::Type::ReportPlace: {
        Event out;
        out.type = Event::Type::Moved;
        out.window = id;
        out.rect = record->bounds;
        Queue(out);
        break;
      }
    }
  }
}

DragHandOver::Manager X11Backend::Manager() {
  const auto check = ReadFirstLong(display_, root_, atoms_.netSupportingWmCheck, XA_WINDOW);
  if (!WindowManagerRunning() || !check) return {};
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long remaining = 0;
  unsigned char* data = nullptr;
  DragHandOver::Manager manager;
  if (XGetWindowProperty(display_, root_, atoms_.netSupported, 0, kMaxSupportedAtoms, False, XA_ATOM, &type,
                         &format, &count, &remaining, &data) == Success &&
      type == XA_ATOM && format == 32 && data != nullptr) {
    const auto* atoms = reinterpret_cast<const Atom*>(data);
    manager.movesWithPointer = std::find(atoms, atoms + count, atoms_.netWmMoveResize) != atoms + count;
  }
  if (data != nullptr) XFree(data);
  manager.placesWindows =
      ReadString(display_, static_cast<Window>(*check), atoms_.netWmName, kMaxNameBytes, atoms_.utf8String) ==
      kWlrootsManager;
  return manager;
}

std::optional<std::pair<int, int>> X11Backend::LeftButtonHeldAt() {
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
