#include "os/LocalTime.h"

#include <time.h>

#include <algorithm>

namespace os {

LocalTime ReadLocalTime() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  // localtime_r alone keeps the zone it found first; tzset looks again
  // (one stat of /etc/localtime when TZ is not set).
  tzset();
  tm parts{};
  if (localtime_r(&now.tv_sec, &parts) == nullptr) return {};
  return {.hour = parts.tm_hour,
          .minute = parts.tm_min,
          .second = std::min(parts.tm_sec, 59),
          .millisecond = static_cast<int>(now.tv_nsec / 1000000)};
}

}  // namespace os
