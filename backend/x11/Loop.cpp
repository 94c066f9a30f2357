// The X11 connection as the loop (backend/posix/PollLoop.h) reads it: each
// event translated as it is read, and what the backend leaves until the
// loop rests.
#include "backend/x11/X11Backend.h"

namespace backend {

bool X11Backend::ReadEvent() {
  if (XPending(display_) == 0) return false;
  XEvent event;
  XNextEvent(display_, &event);
  Translate(event);
  return true;
}

void X11Backend::AtRest() {
  // The bridge to assistive technologies starts once the map has gone out
  // and the loop has nothing else to do: the first rest after it.
  if (mappedOnce_ && !accessibility_.Started()) StartAccessibility();
}

}  // namespace backend
