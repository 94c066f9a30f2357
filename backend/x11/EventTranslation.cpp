// Window events from X: closing, activation, position and the
// window manager's state, translated for the sink.
#include <algorithm>

#include "backend/x11/WindowProperties.h"
#include "backend/x11/X11Backend.h"

namespace backend {

void X11Backend::Translate(XEvent& event) {
  const WindowId id = IdOf(event.xany.window);
  WindowRecord* record = Find(id);
  if (record == nullptr) return;
  switch (event.type) {
    case ButtonPress:
    case ButtonRelease:
    case MotionNotify:
      TranslatePointer(event, id);
      break;
    case KeyPress:
    case KeyRelease:
      TranslateKey(event.xkey, id);
      break;
    case FocusIn:
    case FocusOut:
      TranslateFocus(event.xfocus, *record, id);
      break;
    case ClientMessage:
      if (event.xclient.message_type == atoms_.wmProtocols && event.xclient.format == 32 &&
          static_cast<Atom>(event.xclient.data.l[0]) == atoms_.wmDeleteWindow)
        Queue(Event::Type::CloseRequest, id);
      break;
    case ReparentNotify:
      record->parentIsRoot = event.xreparent.parent == root_;
      break;
    case ConfigureNotify:
      TranslateConfigure(event.xconfigure, *record, id);
      break;
    case EnterNotify:
    case LeaveNotify:
      // A grab that ends while we still hold it was ended by the server.
      if (event.xcrossing.mode == NotifyUngrab) GrabEnded(id);
      break;
    case UnmapNotify:
      // The server releases the grab of a window that is no longer viewable.
      GrabEnded(id);
      Carry(*record, id, record->wm.Unmapped());
      break;
    case MapNotify:
      mappedOnce_ = true;
      Carry(*record, id, record->wm.Mapped());
      break;
    case PropertyNotify:
      if (event.xproperty.atom == atoms_.wmState)
        Carry(*record, id,
              record->wm.WmStateChanged(
                  ReadFirstLong(display_, record->handle, atoms_.wmState, atoms_.wmState)));
      break;
    default:
      break;
  }
}

void X11Backend::TranslateFocus(const XFocusChangeEvent& event, WindowRecord& record, WindowId id) {
  // Keyboard grabs (a manager's window switcher, a menu) move the focus only
  // for a moment, and the pointer-related details concern other windows.
  if (event.mode == NotifyGrab || event.mode == NotifyUngrab) return;
  if (event.detail == NotifyInferior || event.detail == NotifyPointer || event.detail == NotifyPointerRoot ||
      event.detail == NotifyDetailNone)
    return;
  const bool focused = event.type == FocusIn;
  if (record.focused == focused) return;
  record.focused = focused;
  Queue(focused ? Event::Type::Activated : Event::Type::Deactivated, id);
}

void X11Backend::TranslateConfigure(const XConfigureEvent& event, WindowRecord& record, WindowId id) {
  int x = event.x;
  int y = event.y;
  // A real event inside a manager's frame gives the position in the frame;
  // a synthetic one, sent by the manager, is in root coordinates already.
  if (!event.send_event && !record.parentIsRoot) {
    Window child = None;
    XTranslateCoordinates(display_, record.handle, root_, 0, 0, &x, &y, &child);
  }
  backend::Rect bounds{x, y, event.width, event.height};
  // The notifications of our own moves come back in order. During a fast drag
  // one may arrive after newer moves were asked for: reporting it would set
  // the window back to where it no longer is.
  auto own = std::find(record.requested.begin(), record.requested.end(), bounds);
  if (own != record.requested.end()) {
    record.requested.erase(record.requested.begin(), own + 1);
    return;
  }
  // Someone else moved or sized the window: where it is now is what counts.
  record.requested.clear();
  if (record.bounds == bounds) return;
  // A manager moving the window has taken the pointer, and the release with it.
  if (handedOver_ == id) handedOver_ = 0;
  const bool grew = bounds.width > record.bounds.width || bounds.height > record.bounds.height;
  record.bounds = bounds;
  if (!record.wm.Maximized()) record.normalBounds = bounds;
  Event out;
  out.type = Event::Type::Moved;
  out.window = id;
  out.rect = bounds;
  Queue(out);
  if (grew && record.wm.Viewable()) QueueExposure(record, id);
}

void X11Backend::QueueExposure(const WindowRecord& record, WindowId id) {
  Event out;
  out.type = Event::Type::Expose;
  out.window = id;
  out.rect = {0, 0, record.bounds.width, record.bounds.height};
  Queue(out);
}

}  // namespace backend
