// The wall-clock time of day in the system's time zone, daylight saving
// applied.
#pragma once

namespace os {

class TimeZoneWatch;

struct LocalTime {
  int hour = 0;         // 0 to 23
  int minute = 0;       // 0 to 59
  int second = 0;       // 0 to 59; a leap second shows as 59
  int millisecond = 0;  // 0 to 999
};

// Reads the realtime clock on every call and converts it with the time zone
// as it is now: a change of zone shows at once (on POSIX systems a replaced
// /etc/localtime or a changed TZ). With a watch of the system's zone file
// (POSIX systems), that file is looked at again only when the watch saw it
// change; without, on every call. A zone file that could keep the reading
// waiting, such as a FIFO, is not read: the zone stays as it was (UTC at
// first).
LocalTime ReadLocalTime(TimeZoneWatch* zone = nullptr);

}  // namespace os
