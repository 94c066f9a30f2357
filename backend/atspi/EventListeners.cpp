#include "backend/atspi/EventListeners.h"

#include <algorithm>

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

void EventListeners::Add(std::string_view listener, std::string_view event) {
  entries_.push_back({std::string(listener), Normalized(event)});
}

void EventListeners::Remove(std::string_view listener, std::string_view event) {
  const std::string name = Normalized(event);
  const auto found = std::ranges::find_if(
      entries_, [&](const Entry& entry) { return entry.listener == listener && entry.event == name; });
  if (found != entries_.end()) entries_.erase(found);
}

void EventListeners::RemoveAll(std::string_view listener) {
  std::erase_if(entries_, [&](const Entry& entry) { return entry.listener == listener; });
}

bool EventListeners::Wanted(std::string_view name) const {
  const std::string event = Normalized(name);
  return std::ranges::any_of(entries_, [&](const Entry& entry) {
    const std::string_view heard = entry.event;
    return heard.empty() || event == heard ||
           (event.size() > heard.size() && event.starts_with(heard) && event[heard.size()] == ':');
  });
}

}  // namespace atspi
