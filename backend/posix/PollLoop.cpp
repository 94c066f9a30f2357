#include "backend/posix/PollLoop.h"

#include <climits>

#include "os/MonotonicClock.h"

namespace backend {

bool PollLoop::DeliverAvailable() {
  std::size_t delivered = events_.Deliver();
  delivered += sources_.CallReady();
  delivered += events_.Deliver();
  while (connection_.Usable() && connection_.ReadEvent()) delivered += events_.Deliver();
  if (!connection_.Usable() && !lostReported_) {
    lostReported_ = true;
    events_.Push(Event::Type::DisplayLost, 0, TimePoint(os::MonotonicNow()));
    delivered += events_.Deliver();
  }
  return delivered > 0;
}

bool PollLoop::InputReady(int timeoutMs) { return sources_.Wait(connection_.Descriptor(), timeoutMs); }

bool PollLoop::WaitForInput(std::optional<TimePoint> deadline) {
  int timeoutMs = -1;
  if (deadline) {
    const auto remaining = *deadline - TimePoint(os::MonotonicNow());
    if (remaining <= Clock::duration::zero()) return false;
    // Rounded up: waking a little before the deadline would only mean
    // another round through poll with nothing to do.
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(remaining).count();
    timeoutMs = ms > INT_MAX ? INT_MAX : static_cast<int>(ms);
  }
  // Requests still held back would otherwise wait as long as we do.
  connection_.Flush();
  connection_.AtRest();
  if (connection_.EventsAtHand()) return true;
  return InputReady(timeoutMs);
}

bool PollLoop::AnythingWaiting() {
  // The library looks for input before it takes a tick; one poll that finds
  // nothing is cheaper than a failed read of each descriptor.
  return !events_.Empty() || !connection_.Usable() || connection_.EventsAtHand() || InputReady(0);
}

void PollLoop::Pump(std::optional<TimePoint> deadline) {
  // What is already at hand goes out at once; the sockets are looked at by
  // the wait itself, which returns at once when they have something.
  if ((!events_.Empty() || connection_.EventsAtHand()) && DeliverAvailable()) return;
  // Input that carries no event (a reply, an error, part of an event) must
  // not end the wait: an idle program wakes only for its deadline and events.
  while (connection_.Usable() && WaitForInput(deadline))
    if (DeliverAvailable()) return;
  if (!connection_.Usable()) DeliverAvailable();
}

void PollLoop::Poll() {
  if (AnythingWaiting()) DeliverAvailable();
}

}  // namespace backend
