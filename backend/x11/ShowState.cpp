// Showing, hiding, minimising, maximising and activating windows. With a
// window manager these are requests to it (ICCCM and EWMH); without one the
// backend does the little that can be done itself.
#include "backend/x11/WindowProperties.h"
#include "backend/x11/X11Backend.h"

namespace backend {
namespace {

constexpr long kSourceApplication = 1;
constexpr long kStateRemove = 0;
constexpr long kStateAdd = 1;

}  // namespace

bool X11Backend::WindowManagerRunning() {
  // A compliant manager names a child window on the root that names itself;
  // a stale property left by a manager that died fails the second check.
  const auto child = ReadFirstLong(display_, root_, atoms_.netSupportingWmCheck, XA_WINDOW);
  if (!child || *child == None) return false;
  const auto self =
      ReadFirstLong(display_, static_cast<Window>(*child), atoms_.netSupportingWmCheck, XA_WINDOW);
  return self && *self == *child;
}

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
  const long states[] = {static_cast<long>(atoms_.netWmStateMaximizedVert),
                         static_cast<long>(atoms_.netWmStateMaximizedHorz)};
  XChangeProperty(display_, handle, atoms_.netWmState, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(states), 2);
}

void X11Backend::MaximizeUnmanaged(WindowRecord& record, bool maximize) {
  // The window takes the screen itself and gets its own bounds back after.
  // The library hears of the new size as of any move it did not ask for.
  const Rect target = maximize ? Rect{0, 0, DisplayWidth(display_, screen_), DisplayHeight(display_, screen_)}
                               : record.normalBounds;
  XMoveResizeWindow(display_, record.handle, target.x, target.y, static_cast<unsigned>(target.width),
                    static_cast<unsigned>(target.height));
  SetMaximizedState(record.handle, maximize);
}

void X11Backend::MapFromWithdrawn(WindowRecord& record, int initialState, bool maximized) {
  // A manager reads the initial state and _NET_WM_STATE only when a window
  // leaves the withdrawn state, so both are written before every such map.
  SetWmHints(record.handle, initialState);
  SetMaximizedState(record.handle, maximized);
  record.maximized = maximized;
  SetAllowedActions(record);
  record.mapRequested = true;
  XMapWindow(display_, record.handle);
}

void X11Backend::GiveFocus(WindowRecord& record) {
  // Focusing a window that is not viewable yet fails with BadMatch, so the
  // focus is given when its MapNotify arrives.
  if (!record.viewable) {
    record.focusWhenMapped = true;
    return;
  }
  XSetInputFocus(display_, record.handle, RevertToParent, CurrentTime);
  XRaiseWindow(display_, record.handle);
}

void X11Backend::Show(WindowId window, ShowState state) {
  WindowRecord* record = Usable() ? Find(window) : nullptr;
  if (record == nullptr) return;
  const bool managed = WindowManagerRunning();

  if (state == ShowState::Minimized) {
    record->iconifyRequested = true;
    if (managed && !record->mapRequested) {
      MapFromWithdrawn(*record, IconicState, false);
    } else if (managed) {
      XIconifyWindow(display_, record->handle, screen_);
    } else {
      // Nobody keeps an icon without a manager: the window leaves the screen
      // and is reported minimised until it is shown again.
      record->mapRequested = true;
      XUnmapWindow(display_, record->handle);
      UpdateIconic(*record, window, true);
    }
    return;
  }

  const bool maximize = state == ShowState::Maximized;
  const bool changing = record->maximized != maximize;
  if (changing && maximize) record->normalBounds = record->bounds;
  if (!managed && changing) MaximizeUnmanaged(*record, maximize);
  if (!record->mapRequested) {
    MapFromWithdrawn(*record, NormalState, maximize);
  } else {
    // A manager maximises only a window it may resize: it hears that before
    // the request, and of the one size again once it has put the window back.
    record->maximized = maximize;
    if (changing && maximize) SetAllowedActions(*record);
    if (changing && managed)
      SendToWindowManager(
          record->handle, atoms_.netWmState,
          {maximize ? kStateAdd : kStateRemove, static_cast<long>(atoms_.netWmStateMaximizedVert),
           static_cast<long>(atoms_.netWmStateMaximizedHorz), kSourceApplication});
    if (changing && !maximize) SetAllowedActions(*record);
    // Mapping an iconic window is how ICCCM asks for it back.
    if (record->iconic || record->iconifyRequested || !record->viewable) XMapWindow(display_, record->handle);
  }
  record->iconifyRequested = false;
  Activate(window);
}

void X11Backend::Hide(WindowId window) {
  WindowRecord* record = Usable() ? Find(window) : nullptr;
  if (record == nullptr) return;
  // Withdrawing (not just unmapping) tells the manager the window is gone
  // rather than iconified.
  XWithdrawWindow(display_, record->handle, screen_);
  record->mapRequested = false;
  record->iconifyRequested = false;
  record->focusWhenMapped = false;
  record->iconic = false;
}

void X11Backend::Activate(WindowId window) {
  WindowRecord* record = Usable() ? Find(window) : nullptr;
  if (record == nullptr) return;
  if (!WindowManagerRunning()) {
    GiveFocus(*record);
    return;
  }
  Window active = None;
  for (const auto& [id, other] : windows_)
    if (other.focused) active = other.handle;
  SendToWindowManager(record->handle, atoms_.netActiveWindow,
                      {kSourceApplication, static_cast<long>(lastUserTime_), static_cast<long>(active)});
}

}  // namespace backend
