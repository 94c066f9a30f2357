// The events that assistive technologies have asked the registry for, so
// that the bridge sends only those: an unheard event costs a message to the
// bus and a wake of the registry every time the time changes.
//
// Names are AT-SPI's, "class:kind:detail" (object:state-changed:focused),
// however the registry spells them; a listener of a shorter name
// ("object:state-changed", "object:", "") hears every event under it.
//
// The table is bounded, whoever fills it: one entry per listener and event
// (counting how often it was asked for, as the registry keeps one for each
// time), names no longer than a bus name may be, and a fixed number of entries.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace atspi {

class EventListeners {
 public:
  static constexpr std::size_t kMaxEntries = 1024;
  static constexpr std::size_t kMaxNameLength = 255;  // D-Bus's own limit for bus names

  // False when refused: a name too long, or the table full.
  bool Add(std::string_view listener, std::string_view event);
  void Remove(std::string_view listener, std::string_view event);
  // A bus name left: its listeners go with it.
  void RemoveAll(std::string_view listener);
  void Clear() { entries_.clear(); }
  bool Wanted(std::string_view event) const;
  bool Empty() const { return entries_.empty(); }
  std::size_t Size() const { return entries_.size(); }

 private:
  // (event, listener) → times asked, the event lower case, without dashes or
  // a trailing ':': an event's listeners sit side by side, found by one lookup.
  std::map<std::pair<std::string, std::string>, unsigned> entries_;
};

}  // namespace atspi
