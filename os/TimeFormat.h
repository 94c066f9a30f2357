// Reading the clock's time settings out of a locale's strftime time format:
// which hour conversion it uses, how that hour is padded, what separates it
// from the minutes and where the AM/PM marker stands.
#pragma once

#include <string_view>

#include "os/TimeSettings.h"

namespace os {

// `timeFormat` is the locale's time format; `twelveHourFormat` the one that
// %r stands for (an empty one means "%I:%M:%S %p"). Only the four format
// settings of the result are taken from them; its AM and PM strings keep
// their defaults.
TimeSettings ParseTimeFormat(std::string_view timeFormat, std::string_view twelveHourFormat);

}  // namespace os
