// The events that assistive technologies have asked the registry for, so
// that the bridge sends only those: an unheard event costs a message to the
// bus and a wake of the registry every time the time changes.
//
// Names are AT-SPI's, "class:kind:detail" (object:state-changed:focused),
// however the registry spells them; a listener of a shorter name
// ("object:state-changed", "object:", "") hears every event under it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace atspi {

class EventListeners {
 public:
  void Add(std::string_view listener, std::string_view event);
  void Remove(std::string_view listener, std::string_view event);
  // A bus name left: its listeners go with it.
  void RemoveAll(std::string_view listener);
  bool Wanted(std::string_view event) const;
  bool Empty() const { return entries_.empty(); }

 private:
  struct Entry {
    std::string listener;
    std::string event;  // lower case, without dashes or a trailing ':'
  };
  std::vector<Entry> entries_;
};

}  // namespace atspi
