// Showing, hiding, minimising, maximising and activating windows. With a
// window manager these are requests to it (ICCCM and EWMH); without one the
// backend does the little that can be done itself. Which requests to make
// is WindowManagerState's to say; they are made here.
#include "backend/x11/WindowProperties.h"
#include "backend/x11/X11Backend.h"

namespace backend {
namespace {

constexpr long kSourceApplication = 1;
// The action codes of a _NET_WM_STATE message: the manager removes or adds the states named after
// them.
constexpr long kStateRemove = 0;
constexpr long kStateAdd = 1;

}  // namespace

bool X11Backend::WindowManagerRunning() {
  // A compliant manager names a child window on the root that names itself;
  // a stale property left by a manager that died fails the second check.
  const auto child = ReadFirstLong(display_, root_, atoms_.netSupportingWmCheck, XA_WINDOW);
  if (!child || *child == None) return false;
  // A live manager's window carries the same property with its own id. If the root names window A,
  // and A has no such property or names B, the answer is false.
  const auto self =
      ReadFirstLong(display_, static_cast<Window>(*child), atoms_.netSupportingWmCheck, XA_WINDOW);
  return self && *self == *child;
}

// The event goes to the root with the substructure masks, since the manager is the client that
// selects those there; `handle` only says which window is meant. `data` may hold at most five
// values, the size of data.l, and those not given stay zero.
void X11Backend::SendToWindowManager(Window handle, Atom type, std::initializer_list<long> data) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = handle;
  event.xclient.message_type = type;
  event.xclient.format = 32;
  int index = 0;
  for (const long value : data) event.xclient.data.l[index++] = value;
  XSendEvent(display_, root_, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

void X11Backend::SetMaximizedState(Window handle, bool maximized) {
  if (!maximized) {
    XDeleteProperty(display_, handle, atoms_.netWmState);
    return;
  }
  // Xlib takes format 32 data as an array of C longs, even where a long has 64 bits, so the atoms
  // are widened first. The count passed below is of items, not bytes.
  const long states[] = {static_cast<long>(atoms_.netWmStateMaximizedVert),
                         static_cast<long>(atoms_.netWmStateMaximizedHorz)};
  XChangeProperty(display_, handle, atoms_.netWmState, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(states), 2);
}

// Going back relies on normalBounds, so KeepNormalBounds has to be carried out before TakeScreen,
// as WindowManagerState::Show orders them.
void X11Backend::MaximizeUnmanaged(WindowRecord& record, bool maximize) {
  // The window takes the screen itself and gets its own bounds back after.
  // The library hears of the new size as of any move it did not ask for.
  const Rect target = maximize ? Rect{0, 0, DisplayWidth(display_, screen_), DisplayHeight(display_, screen_)}
                               : record.normalBounds;
  XMoveResizeWindow(display_, record.handle, target.x, target.y, static_cast<unsigned>(target.width),
                    static_cast<unsigned>(target.height));
  SetMaximizedState(record.handle, maximize);
}

// The requests are made strictly in list order. Showing a withdrawn window maximised without a
// manager, for instance, gives KeepNormalBounds, TakeScreen, HintNormal, StateMaximized,
// AllowedActions, Map, Activate: the bounds are saved before the resize, and hints and state are
// in place before the map.
void X11Backend::Carry(WindowRecord& record, WindowId id, const WmRequests& requests) {
  // Asks the manager to change both directions in one message. StateMaximized instead writes the
  // property directly, which Show and Minimize use for a window still withdrawn.
  const auto askMaximized = [&](long action) {
    SendToWindowManager(record.handle, atoms_.netWmState,
                        {action, static_cast<long>(atoms_.netWmStateMaximizedVert),
                         static_cast<long>(atoms_.netWmStateMaximizedHorz), kSourceApplication});
  };
  for (const WmRequest request : requests) {
    switch (request) {
      case WmRequest::HintNormal:
        SetWmHints(record.handle, NormalState);
        break;
      case WmRequest::HintIconic:
        SetWmHints(record.handle, IconicState);
        break;
      case WmRequest::StateMaximized:
      case WmRequest::StateNotMaximized:
        SetMaximizedState(record.handle, request == WmRequest::StateMaximized);
        break;
      case WmRequest::AllowedActions:
        SetAllowedActions(record);
        break;
      case WmRequest::Map:
        // BeforeMap has to precede the map: it takes off a shape that would limit what the server
        // paints. Mapped, under ReportExposed, sets it again.
        presenter_->BeforeMap(record.handle, record.picture);
        XMapWindow(display_, record.handle);
        break;
      case WmRequest::Iconify:
        // Only a request to the manager: Minimized is queued later, when WM_STATE turns iconic.
        XIconifyWindow(display_, record.handle, screen_);
        break;
      case WmRequest::Unmap:
        XUnmapWindow(display_, record.handle);
        break;
      case WmRequest::Withdraw:
        // Also sends the root a synthetic UnmapNotify, so the manager hears of it even when the
        // window was iconic and thus already unmapped.
        XWithdrawWindow(display_, record.handle, screen_);
        break;
      case WmRequest::AskMaximized:
        askMaximized(kStateAdd);
        break;
      case WmRequest::AskNotMaximized:
        askMaximized(kStateRemove);
        break;
      case WmRequest::KeepNormalBounds:
        record.normalBounds = record.bounds;
        break;
      case WmRequest::TakeScreen:
      case WmRequest::GiveBackBounds:
        MaximizeUnmanaged(record, request == WmRequest::TakeScreen);
        break;
      case WmRequest::Activate:
        // Without a manager this comes back into Carry with the list from Focus(), which holds at
        // most a Focus request, so the nesting ends there.
        Activate(id);
        break;
      case WmRequest::Focus:
        XSetInputFocus(display_, record.handle, RevertToParent, CurrentTime);
        XRaiseWindow(display_, record.handle);
        break;
      case WmRequest::ReportExposed:
        // Once a frame exists the server repaints from it, so an exposure is queued only for a
        // window that has never been presented.
        if (presenter_->Mapped(record.handle, record.picture)) QueueExposure(record, id);
        break;
      case WmRequest::ReportMinimized:
        Queue(Event::Type::Minimized, id);
        break;
      case WmRequest::ReportRestored:
        Queue(Event::Type::Restored, id);
        break;
    }
  }
}

void X11Backend::Show(WindowId window, ShowState state) {
  WindowRecord* record = Usable() ? Find(window) : nullptr;
  if (record == nullptr) return;
  // Asked anew at each call, as a manager can start or quit while the program runs.
  const bool managed = WindowManagerRunning();
  Carry(*record, window,
        state == ShowState::Minimized ? record->wm.Minimize(managed)
                                      : record->wm.Show(managed, state == ShowState::Maximized));
}

void X11Backend::Hide(WindowId window) {
  WindowRecord* record = Usable() ? Find(window) : nullptr;
  if (record != nullptr) Carry(*record, window, record->wm.Hide());
}

void X11Backend::Activate(WindowId window) {
  WindowRecord* record = Usable() ? Find(window) : nullptr;
  if (record == nullptr) return;
  if (!WindowManagerRunning()) {
    Carry(*record, window, record->wm.Focus());
    return;
  }
  // Stays None when no window of this program has the focus. The manager can weigh it, with the
  // time of the last user input, in deciding whether to grant the activation.
  Window active = None;
  for (const auto& [id, other] : windows_)
    if (other.focused) active = other.handle;
  SendToWindowManager(record->handle, atoms_.netActiveWindow,
                      {kSourceApplication, static_cast<long>(lastUserTime_), static_cast<long>(active)});
}

}  // namespace backend
