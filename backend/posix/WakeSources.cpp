#include "backend/posix/WakeSources.h"

#include <algorithm>
#include <utility>

namespace backend {

WakeSourceId WakeSources::Add(int descriptor, std::function<void()> onReady, short events) {
  if (descriptor < 0 || !onReady) return 0;
  const WakeSourceId id = nextId_++;
  sources_.push_back({.id = id, .descriptor = descriptor, .events = events, .onReady = std::move(onReady)});
  return id;
}

void WakeSources::Remove(WakeSourceId source) {
  std::erase_if(sources_, [source](const Source& entry) { return entry.id == source; });
}

bool WakeSources::Wait(int connection, int timeoutMs) {
  polled_.clear();
  polled_.push_back({connection, POLLIN, 0});
  for (const Source& source : sources_) polled_.push_back({source.descriptor, source.events, 0});
  const int ready = poll(polled_.data(), polled_.size(), timeoutMs);
  if (ready > 0)
    for (std::size_t i = 0; i < sources_.size(); ++i)
      if (polled_[i + 1].revents != 0) sources_[i].ready = true;
  return ready != 0;
}

std::size_t WakeSources::CallReady() {
  std::size_t called = 0;
  // Looked up afresh each time: the callback before may have changed the list.
  for (;;) {
    const auto found = std::ranges::find_if(sources_, &Source::ready);
    if (found == sources_.end()) return called;
    found->ready = false;
    // A copy: the callback may remove its own source, and with it the original.
    const std::function<void()> onReady = found->onReady;
    onReady();
    ++called;
  }
}

}  // namespace backend
