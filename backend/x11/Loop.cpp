// The event loop: X events become queued events that are handed to the
// sink; when there are none the loop sleeps in poll until the connection or
// one of the program's wake sources has something, or the deadline comes.
#include <climits>

#include "backend/x11/X11Backend.h"

namespace backend {

bool X11Backend::DeliverAvailable() {
  std::size_t delivered = events_.Deliver();
  delivered += sources_.CallReady();
  delivered += events_.Deliver();
  while (Usable() && XPending(display_) > 0) {
    XEvent event;
    XNextEvent(display_, &event);
    Translate(event);
    delivered += events_.Deliver();
  }
  if (!Usable() && !lostReported_) {
    lostReported_ = true;
    Queue(Event::Type::DisplayLost, 0);
    delivered += events_.Deliver();
  }
  return delivered > 0;
}

bool X11Backend::InputReady(int timeoutMs) { return sources_.Wait(ConnectionNumber(display_), timeoutMs); }

bool X11Backend::WaitForInput(std::optional<TimePoint> deadline) {
  int timeoutMs = -1;
  if (deadline) {
    const auto remaining = *deadline - Now();
    if (remaining <= Clock::duration::zero()) return false;
    // Rounded up: waking a little before the deadline would only mean
    // another round through poll with nothing to do.
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(remaining).count();
    timeoutMs = ms > INT_MAX ? INT_MAX : static_cast<int>(ms);
  }
  // Requests still in Xlib's buffer would otherwise wait as long as we do.
  // (Flushing also reads what the server sent, so it is done only here.)
  XFlush(display_);
  if (XQLength(display_) > 0) return true;
  return InputReady(timeoutMs);
}

bool X11Backend::AnythingWaiting() {
  // The library looks for input before it takes a tick; one poll that finds
  // nothing is cheaper than a failed read of each descriptor.
  return !events_.Empty() || !Usable() || XQLength(display_) > 0 || InputReady(0);
}

void X11Backend::Pump(std::optional<TimePoint> deadline) {
  // What is already at hand goes out at once; the sockets are looked at by
  // the wait itself, which returns at once when they have something.
  if ((!events_.Empty() || XQLength(display_) > 0) && DeliverAvailable()) return;
  // Input that carries no event (a reply, an error, part of an event) must
  // not end the wait: an idle clock wakes only for its deadline and events.
  while (Usable() && WaitForInput(deadline))
    if (DeliverAvailable()) return;
  if (!Usable()) DeliverAvailable();
}

void X11Backend::Poll() {
  if (AnythingWaiting()) DeliverAvailable();
}

}  // namespace backend
