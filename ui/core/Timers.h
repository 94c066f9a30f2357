// Timers of the core. A timer falls due every interval on a fixed schedule
// from its start; at most one tick waits per timer, however long the loop was
// busy, and ticks are the lowest-priority messages.
#pragma once

#include <chrono>
#include <optional>
#include <vector>

#include "backend/Backend.h"

namespace core {

class TimerTarget {
 public:
  virtual void OnTimer(int timerId) = 0;

 protected:
  ~TimerTarget() = default;
};

class Timers {
 public:
  // Returns the new timer's id, or 0 when no timer can be had.
  int Start(TimerTarget& target, std::chrono::milliseconds interval, backend::TimePoint now);
  void Stop(int timerId);
  // A timer that is due at `now`, moved on to its next period; 0 if none.
  int TakeDue(backend::TimePoint now);
  TimerTarget* Target(int timerId) const;
  std::optional<backend::TimePoint> NextDeadline() const;

  // The most timers that can run at once, as a system's timer table has.
  void SetLimit(std::size_t limit) { limit_ = limit; }

 private:
  struct Entry {
    int id;
    TimerTarget* target;
    std::chrono::milliseconds interval;
    backend::TimePoint due;
  };
  std::vector<Entry> entries_;
  int lastId_ = 0;
  std::size_t limit_ = 10000;
};

}  // namespace core
