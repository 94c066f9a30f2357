#include "os/LocalTime.h"

#include <time.h>

#include <algorithm>
#include <cstdlib>

#include "os/TimeZoneWatch.h"

namespace os {

LocalTime ReadLocalTime(TimeZoneWatch* zone) {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  // localtime_r alone keeps the zone it found first; tzset looks again. With
  // TZ set that is a comparison of the variable; without it, a stat of
  // /etc/localtime through its links, which with a watch is made only when
  // the kernel saw that file change (and after TZ went away).
  static bool zoneFromVariable = false;
  const bool systemZoneChanged = zone == nullptr || zone->Changed();
  const bool fromVariable = std::getenv("TZ") != nullptr;
  if (fromVariable || zoneFromVariable || systemZoneChanged) tzset();
  zoneFromVariable = fromVariable;
  tm parts{};
  if (localtime_r(&now.tv_sec, &parts) == nullptr) return {};
  return {.hour = parts.tm_hour,
          .minute = parts.tm_min,
          .second = std::min(parts.tm_sec, 59),
          .millisecond = static_cast<int>(now.tv_nsec / 1000000)};
}

}  // namespace os
