#include "os/LocalTime.h"

#include <windows.h>

#include <algorithm>

namespace os {

// Windows converts with the zone in force at the moment; there is nothing
// to watch.
LocalTime ReadLocalTime(TimeZoneWatch* /*zone*/) {
  // The system converts with the time zone and daylight saving in force at
  // this moment, so a change of either shows at the next read.
  SYSTEMTIME now{};
  GetLocalTime(&now);
  return {.hour = now.wHour,
          .minute = now.wMinute,
          .second = std::min(static_cast<int>(now.wSecond), 59),
          .millisecond = now.wMilliseconds};
}

}  // namespace os
