#include "ui/core/Timers.h"

#include <algorithm>

namespace core {

int Timers::Start(TimerTarget& target, std::chrono::milliseconds interval, backend::TimePoint now) {
  if (entries_.size() >= limit_ || interval.count() <= 0) return 0;
  entries_.push_back({++lastId_, &target, interval, now + interval});
  return lastId_;
}

void Timers::Stop(int timerId) {
  std::erase_if(entries_, [&](const Entry& entry) { return entry.id == timerId; });
}

int Timers::TakeDue(backend::TimePoint now) {
  // The earliest due timer goes first, so that two timers share the loop fairly.
  auto due = std::ranges::min_element(entries_, {}, &Entry::due);
  if (due == entries_.end() || due->due > now) return 0;
  // Periods that passed while the loop was busy are dropped, not queued.
  auto missed = (now - due->due) / due->interval;
  due->due += due->interval * (missed + 1);
  return due->id;
}

TimerTarget* Timers::Target(int timerId) const {
  auto found = std::ranges::find(entries_, timerId, &Entry::id);
  return found == entries_.end() ? nullptr : found->target;
}

std::optional<backend::TimePoint> Timers::NextDeadline() const {
  auto next = std::ranges::min_element(entries_, {}, &Entry::due);
  if (next == entries_.end()) return std::nullopt;
  return next->due;
}

}  // namespace core
