// Creating and describing top-level windows.
#include <algorithm>

#include "backend/DialogPlacement.h"
#include "backend/x11/WindowProperties.h"
#include "backend/x11/X11Backend.h"

namespace backend {
namespace {

Rect WithDrawableSize(Rect bounds) {
  // X refuses windows without area; an empty window is one pixel that the
  // library's mask hides.
  bounds.width = std::max(bounds.width, 1);
  bounds.height = std::max(bounds.height, 1);
  return bounds;
}

}  // namespace

Rect X11Backend::DialogBounds(const WindowRequest& request) {
  const int screenWidth = DisplayWidth(display_, screen_), screenHeight = DisplayHeight(display_, screen_);
  Rect area{0, 0, screenWidth, screenHeight};
  if (const WindowRecord* owner = Find(request.owner); owner != nullptr && owner->wm.Viewable())
    area = owner->bounds;
  return backend::DialogBounds(request.bounds, area, screenWidth, screenHeight);
}

WindowId X11Backend::CreateWindow(const WindowRequest& request) {
  if (!Usable()) return 0;
  const bool dialog = request.kind == WindowKind::Dialog;
  const Rect bounds = WithDrawableSize(dialog ? DialogBounds(request) : request.bounds);

  XSetWindowAttributes attributes{};
  // No background until the first present gives the window its frame: the
  // server must not clear exposed areas to a colour that would flash first.
  attributes.background_pixmap = None;
  attributes.bit_gravity = NorthWestGravity;
  attributes.event_mask = kWindowEvents;
  unsigned long fields = CWBackPixmap | CWBitGravity | CWEventMask;
  // A visual other than the root's needs a colormap of its own, and a
  // border pixel of its depth even for a border never shown.
  const WindowFormat& format = presenter_->Format();
  if (format.colormap != None) {
    attributes.colormap = format.colormap;
    attributes.border_pixel = 0;
    fields |= CWColormap | CWBorderPixel;
  }
  const Window handle = XCreateWindow(
      display_, root_, bounds.x, bounds.y, static_cast<unsigned>(bounds.width),
      static_cast<unsigned>(bounds.height), 0, format.depth, InputOutput, format.visual, fields, &attributes);

  SetCommonProperties(display_, handle, atoms_, leader_);
  SetTitleProperties(display_, handle, atoms_, request.title);
  SetWmHints(handle, NormalState);
  SetWindowType(display_, handle, atoms_,
                dialog ? atoms_.netWmWindowTypeDialog : atoms_.netWmWindowTypeNormal);
  if (const WindowRecord* owner = Find(request.owner); dialog && owner != nullptr)
    XSetTransientForHint(display_, handle, owner->handle);
  if (request.icon != nullptr) SetIcon(display_, handle, atoms_, *request.icon);
  Atom protocols[] = {atoms_.wmDeleteWindow};
  XSetWMProtocols(display_, handle, protocols, 1);

  const WindowId id = nextId_++;
  WindowRecord& record = windows_[id];
  record.handle = handle;
  record.bounds = record.normalBounds = bounds;
  record.dialog = dialog;
  record.decorated = dialog || !request.frameless;
  SetAllowedActions(record);
  return id;
}

void X11Backend::DestroyWindow(WindowId window) {
  WindowRecord* record = Find(window);
  if (record == nullptr) return;
  if (Usable()) {
    XDestroyWindow(display_, record->handle);
    presenter_->Forget(record->picture);
  }
  windows_.erase(window);
}

void X11Backend::SetBounds(WindowId window, const Rect& bounds) {
  WindowRecord* record = Usable() ? Find(window) : nullptr;
  if (record == nullptr) return;
  const Rect wanted = WithDrawableSize(bounds);
  const Rect before = record->bounds;
  const bool resized = wanted.width != before.width || wanted.height != before.height;
  // The manager moves the window the program still drags until it hears so.
  if (!resized && !drag_.ProgramMayMove(window)) return;
  record->bounds = record->normalBounds = wanted;
  if (resized && !record->wm.Maximized()) {
    // A manager holds the window to the one size it was told of; told the
    // new one, it may resize the window in place before it moves it.
    ExpectNotice(*record, {before.x, before.y, wanted.width, wanted.height});
    SetAllowedActions(*record);
  }
  ExpectNotice(*record, wanted);
  XMoveResizeWindow(display_, record->handle, wanted.x, wanted.y, static_cast<unsigned>(wanted.width),
                    static_cast<unsigned>(wanted.height));
}

void X11Backend::ExpectNotice(WindowRecord& record, const Rect& bounds) {
  // A window manager that never confirms moves must not make the list grow for ever.
  constexpr std::size_t kMaxInFlight = 64;
  if (record.requested.size() == kMaxInFlight) record.requested.pop_front();
  record.requested.push_back(bounds);
}

void X11Backend::SetAllowedActions(const WindowRecord& record) {
  // The library gives its windows their sizes itself, so a manager must not
  // offer to resize or maximise them; a window the program maximises is the
  // exception for as long as it stays so. A dialog is not minimised on its own.
  const bool resizable = record.wm.Maximized();
  long functions = kMotifMove | kMotifClose;
  if (!record.dialog) functions |= kMotifMinimize;
  if (resizable) functions |= kMotifResize | kMotifMaximize;
  SetMotifHints(display_, record.handle, atoms_, functions, record.decorated);
  SetPlacementHints(display_, record.handle, record.normalBounds, resizable);
}

void X11Backend::SetWmHints(Window handle, int initialState) {
  XWMHints hints{};
  hints.flags = InputHint | StateHint | WindowGroupHint;
  hints.input = True;
  hints.initial_state = initialState;
  hints.window_group = leader_;
  XSetWMHints(display_, handle, &hints);
}

}  // namespace backend
