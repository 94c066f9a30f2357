// The user's regional time settings: how the clock writes a time of day.
// They are read once at start and again whenever the settings may have
// changed, and are used unchanged by every tick in between. On POSIX systems
// they come from the time locale (TimeLocale.h), on Windows from the locale
// items of the thread's locale (win32/LocaleItems.h).
#pragma once

#include <string>

namespace os {

struct TimeSettings {
  bool twentyFourHour = false;
  // With the 12-hour clock: the AM or PM string stands before the time.
  bool markerBefore = false;
  // The hour always has two digits.
  bool leadingZero = false;
  // Between hour, minutes and seconds: one character, or nothing at all.
  std::string separator = ":";
  // UTF-8, possibly empty.
  std::string amString = "am";
  std::string pmString = "pm";

  friend bool operator==(const TimeSettings&, const TimeSettings&) = default;
};

// The user's settings as the system gives them now; each system's own.
TimeSettings ReadUserTimeSettings();
// Replaces the current settings whole with the user's.
void LoadTimeSettings();
// The same after the system announced that the settings changed. On Windows
// the thread's locale first becomes the user's default locale again.
// Each system's own.
void ReloadTimeSettings();
const TimeSettings& CurrentTimeSettings();

}  // namespace os
