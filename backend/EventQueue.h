// The events a backend has read from its window system, held until its loop
// hands them to the library: the library hears of them only from inside
// Pump or Poll, never from a window system's callback at an odd moment.
#pragma once

#include <cstddef>
#include <deque>

#include "backend/Backend.h"

namespace backend {

class EventQueue {
 public:
  void SetSink(EventSink* sink) { sink_ = sink; }

  // Stamped with the backend's time of reading it.
  void Push(Event event, TimePoint time) {
    event.time = time;
    events_.push_back(event);
  }
  void Push(Event::Type type, WindowId window, TimePoint time) {
    Event event;
    event.type = type;
    event.window = window;
    Push(event, time);
  }
  bool Empty() const { return events_.empty(); }
  // A window that is gone has nothing more to say.
  void Forget(WindowId window) {
    std::erase_if(events_, [window](const Event& event) { return event.window == window; });
  }

  // What a backend may do to each event as it is delivered: fill in what
  // only then is known (where the pointer input goes), or drop the event by
  // returning false. A window system that routes input itself needs nothing.
  struct AsQueued {
    bool operator()(Event&) const { return true; }
  };

  // Hands the queued events that `route` keeps to the sink in order, those
  // that it queues meanwhile included; returns how many.
  template <typename Route = AsQueued>
  std::size_t Deliver(Route route = {}) {
    std::size_t delivered = 0;
    while (!events_.empty()) {
      Event event = events_.front();
      events_.pop_front();
      if (!route(event)) continue;
      if (sink_ != nullptr) sink_->OnEvent(event);
      ++delivered;
    }
    return delivered;
  }

 private:
  EventSink* sink_ = nullptr;
  std::deque<Event> events_;
};

}  // namespace backend
