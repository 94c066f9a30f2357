#include "backend/atspi/EventListeners.h"

#include <climits>

#include "base/AsciiCase.h"

namespace atspi {

namespace {

// The registry spells names its own way ("Object:PropertyChange:AccessibleName"
// for "object:property-change:accessible-name"): compared without case or dashes.
std::string Normalized(std::string_view event) {
  std::string name;
  name.reserve(event.size());
  for (char c : event)
    if (c != '-') name += base::AsciiLower(c);
  while (!name.empty() && name.back() == ':') name.pop_back();
  // AT-SPI clients may name every event "all" or leave the name empty.
  if (name == "all") name.clear();
  return name;
}

}  // namespace

bool EventListeners::Add(std::string_view listener, std::string_view event) {
  if (listener.size() > kMaxNameLength || event.size() > kMaxNameLength) return false;
  auto key = std::make_pair(Normalized(event), std::string(listener));
  if (const auto found = entries_.find(key); found != entries_.end()) {
    if (found->second < UINT_MAX) ++found->second;
    return true;
  }
  if (entries_.size() >= kMaxEntries) return false;
  entries_.emplace(std::move(key), 1);
  return true;
}

void EventListeners::Remove(std::string_view listener, std::string_view event) {
  if (listener.size() > kMaxNameLength || event.size() > kMaxNameLength) return;
  const auto found = entries_.find(std::make_pair(Normalized(event), std::string(listener)));
  if (found != entries_.end() && --found->second == 0) entries_.erase(found);
}

void EventListeners::RemoveAll(std::string_view listener) {
  std::erase_if(entries_, [&](const auto& entry) { return entry.first.second == listener; });
}

bool EventListeners::Wanted(std::string_view name) const {
  const std::string event = Normalized(name);
  // Heard by a listener of "", of the whole name, or of a part of it up to a ':'.
  std::pair<std::string, std::string> key;
  const auto heard = [&](std::size_t length) {
    key.first.assign(event, 0, length);
    const auto found = entries_.lower_bound(key);
    return found != entries_.end() && found->first.first == key.first;
  };
  if (heard(0)) return true;
  for (std::size_t end = 1; end <= event.size(); ++end)
    if ((end == event.size() || event[end] == ':') && heard(end)) return true;
  return false;
}

}  // namespace atspi
