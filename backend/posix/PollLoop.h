// The event loop of a backend on a POSIX system: the window system's events
// become queued events handed to the sink; when there are none the loop
// sleeps in poll until the connection or one of the program's wake sources
// has something, or the deadline comes. A backend brings its connection and
// its event queue; the wake sources, the deadline and the order of the work
// are the loop's, the same for every such backend.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>

#include "backend/Backend.h"
#include "backend/EventQueue.h"
#include "backend/posix/WakeSources.h"

namespace backend {

class PollLoop {
 public:
  // The window system's side of the loop, as a backend reads it.
  class Connection {
   public:
    // What poll waits on for the window system.
    virtual int Descriptor() const = 0;
    // False once the connection is gone for good: the loop stops waiting.
    virtual bool Usable() const = 0;
    // Events read from the connection and not yet translated.
    virtual bool EventsAtHand() = 0;
    // Translates the next event the connection has into the queue; false,
    // without waiting, when it has none. The loop delivers each event before
    // the next is read, since what the library does may change how it reads.
    virtual bool ReadEvent() = 0;
    // Sends what the connection holds back, before the loop sleeps.
    virtual void Flush() = 0;
    // Work left until the loop has nothing else to do, just before it
    // sleeps, after the flush; what it asks of the window system, it sends.
    virtual void AtRest() {}

   protected:
    ~Connection() = default;
  };

  PollLoop(Connection& connection, EventQueue& events) : connection_(connection), events_(events) {}

  // `events` are poll's: POLLIN (readable), POLLOUT (writable) or both.
  WakeSourceId AddWakeSource(int descriptor, std::function<void()> onReady, short events = POLLIN) {
    return sources_.Add(descriptor, std::move(onReady), events);
  }
  void RemoveWakeSource(WakeSourceId source) { sources_.Remove(source); }

  // Backend::Pump and Backend::Poll, for the backend that owns the loop.
  void Pump(std::optional<TimePoint> deadline);
  void Poll();

 private:
  // Hands up what is queued, what the wake sources and the connection have;
  // true when anything reached the sink.
  bool DeliverAvailable();
  bool WaitForInput(std::optional<TimePoint> deadline);
  bool InputReady(int timeoutMs);
  // Something can be delivered now, found without a failed read.
  bool AnythingWaiting();

  Connection& connection_;
  EventQueue& events_;
  // The program's own descriptors that the loop also waits on.
  WakeSources sources_;
  bool lostReported_ = false;
};

}  // namespace backend
