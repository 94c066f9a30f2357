// The X11 connection as the loop (backend/posix/PollLoop.h) reads it: each
// event translated as it is read, and what the backend leaves until the
// loop rests.
#include "backend/x11/X11Backend.h"

namespace backend {

bool X11Backend::ReadEvent() {
  if (XPending(display_) == 0) return false;
  XEvent event;
  XNextEvent(display_, &event);
  lastEventSerial_ = event.xany.serial;
  Translate(event);
  return true;
}

void X11Backend::AtRest() {
  // The bridge to assistive technologies starts once the map has gone out
  // and the loop has nothing else to do: the first rest after it.
  if (mappedOnce_ && !accessibility_.Started()) StartAccessibility();
  EndXlibReplyWait();
}

void X11Backend::EndXlibReplyWait() {
  // The last response read was a reply (or an error) when it was no event,
  // and it is followed once.
  const unsigned long answered = LastKnownRequestProcessed(display_);
  if (answered == lastEventSerial_ || answered == followedReply_) return;
  followedReply_ = answered;
  // To the window that leads ours, which the translation of events passes by.
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = leader_;
  event.xclient.format = 32;
  XSendEvent(display_, leader_, False, NoEventMask, &event);
  XFlush(display_);
}

}  // namespace backend
