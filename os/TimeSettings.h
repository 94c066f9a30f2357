// The user's regional time settings: how the clock writes a time of day.
// They come from the time locale (LC_TIME) that the environment names, are
// read once at start and again whenever the settings may have changed, and
// are used unchanged by every tick in between.
#pragma once

#include <string>

namespace os {

struct TimeSettings {
  bool twentyFourHour = false;
  // With the 12-hour clock: the AM or PM string stands before the time.
  bool markerBefore = false;
  // The hour always has two digits.
  bool leadingZero = false;
  // Between hour, minutes and seconds: one byte, or nothing at all.
  std::string separator = ":";
  // UTF-8, possibly empty.
  std::string amString = "am";
  std::string pmString = "pm";

  friend bool operator==(const TimeSettings&, const TimeSettings&) = default;
};

// The name of the time locale the environment asks for: the first non-empty
// of LC_ALL, LC_TIME and LANG, else "C".
std::string TimeLocaleName();

// The settings of the named locale, or of "C" when that locale is not
// installed or the name is not valid. An item that cannot be read, or whose
// UTF-8 text is longer than 255 bytes, leaves its setting at the default.
TimeSettings ReadTimeSettings(const std::string& localeName);

// Replaces the current settings whole with those of the environment's locale.
void LoadTimeSettings();
const TimeSettings& CurrentTimeSettings();

}  // namespace os
