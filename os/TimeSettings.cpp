#include "os/TimeSettings.h"

namespace os {

namespace {

TimeSettings& Current() {
  static TimeSettings settings;
  return settings;
}

}  // namespace

void LoadTimeSettings() { Current() = ReadUserTimeSettings(); }

const TimeSettings& CurrentTimeSettings() { return Current(); }

}  // namespace os
