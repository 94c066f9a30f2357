// The time of day the clock shows, read with the system's time zone as it
// is now. The zone file is looked at again only when the backend's loop saw
// it change: without the watch the C library would look at it (a stat
// through its links) on every reading, which costs a tick after a second
// asleep more than drawing the new text does.
#pragma once

#include <string>

#include "backend/Backend.h"
#include "clock/TimeSource.h"
#include "os/TimeZoneWatch.h"

class LocalClock final : public TimeSource {
 public:
  // Watches the zone from the loop of `backend` and is the clock's time
  // source for as long as it lives.
  explicit LocalClock(backend::Backend& backend, std::string zoneFile = "/etc/localtime");
  ~LocalClock();
  LocalClock(const LocalClock&) = delete;
  LocalClock& operator=(const LocalClock&) = delete;

  os::LocalTime Read() const override { return os::ReadLocalTime(&zone_); }

 private:
  backend::Backend& backend_;
  // Reading the time takes the report of a change, hence mutable.
  mutable os::TimeZoneWatch zone_;
  backend::WakeSourceId source_ = 0;
  UseTimeSource inPlace_{*this};
};
