// Where the time settings come from on POSIX systems: the time locale
// (LC_TIME) that the environment names.
#pragma once

#include <string>

#include "os/TimeSettings.h"

namespace os {

// The name of the time locale the environment asks for: the first non-empty
// of LC_ALL, LC_TIME and LANG, else "C".
std::string TimeLocaleName();

// The settings of the named locale, or of "C" when that locale is not
// installed or the name is not valid. An item that cannot be read, or whose
// UTF-8 text is longer than 255 bytes, leaves its setting at the default.
TimeSettings ReadTimeSettings(const std::string& localeName);

}  // namespace os
