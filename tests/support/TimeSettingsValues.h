// Time settings in tests: made from their six values in one call, and
// written out in a failure message.
#pragma once

#include <ostream>

#include "os/TimeSettings.h"

namespace testing_support {

inline os::TimeSettings Expect(bool twentyFourHour, bool leadingZero, const char* separator,
                               bool markerBefore, const char* am, const char* pm) {
  return {.twentyFourHour = twentyFourHour,
          .markerBefore = markerBefore,
          .leadingZero = leadingZero,
          .separator = separator,
          .amString = am,
          .pmString = pm};
}

}  // namespace testing_support

namespace os {

inline void PrintTo(const TimeSettings& settings, std::ostream* out) {
  *out << (settings.twentyFourHour ? "24-hour" : "12-hour") << (settings.leadingZero ? ", leading zero" : "")
       << ", separator \"" << settings.separator << "\", marker "
       << (settings.markerBefore ? "before" : "after") << ", \"" << settings.amString << "\"/\""
       << settings.pmString << "\"";
}

}  // namespace os
