#include "os/LocalTime.h"

#include <time.h>

#include <algorithm>
#include <cstdlib>

#include "os/TimeZoneFile.h"
#include "os/TimeZoneWatch.h"

namespace os {

LocalTime ReadLocalTime(TimeZoneWatch* zone) {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  // localtime_r alone keeps the zone it found first; tzset looks again
  // (through RefreshTimeZone, which keeps it from waiting on the file). With
  // TZ set that is a comparison of the variable; without it, a stat of
  // /etc/localtime through its links, which with a watch is made only when
  // the kernel saw that file change (and after TZ went away).
  static bool zoneFromVariable = false;
  const bool systemZoneChanged = zone == nullptr || zone->Changed();
  const bool fromVariable = zone != nullptr ? zone->ZoneFromVariable() : std::getenv("TZ") != nullptr;
  if (fromVariable || zoneFromVariable || systemZoneChanged) RefreshTimeZone();
  zoneFromVariable = fromVariable;
  const int millisecond = static_cast<int>(now.tv_nsec / 1000000);
  if (!TimeZoneRead()) {
    const auto second = static_cast<int>((now.tv_sec % 86400 + 86400) % 86400);
    return {
        .hour = second / 3600, .minute = second / 60 % 60, .second = second % 60, .millisecond = millisecond};
  }
  tm parts{};
  if (localtime_r(&now.tv_sec, &parts) == nullptr) return {};
  return {.hour = parts.tm_hour,
          .minute = parts.tm_min,
          .second = std::min(parts.tm_sec, 59),
          .millisecond = millisecond};
}

}  // namespace os
