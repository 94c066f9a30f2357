// Time settings in a test's failure message.
#pragma once

#include <ostream>

#include "os/TimeSettings.h"

namespace os {

inline void PrintTo(const TimeSettings& settings, std::ostream* out) {
  *out << (settings.twentyFourHour ? "24-hour" : "12-hour") << (settings.leadingZero ? ", leading zero" : "")
       << ", separator \"" << settings.separator << "\", marker "
       << (settings.markerBefore ? "before" : "after") << ", \"" << settings.amString << "\"/\""
       << settings.pmString << "\"";
}

}  // namespace os
