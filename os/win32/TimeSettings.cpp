#include "os/TimeSettings.h"

#include <windows.h>

#include "os/win32/LocaleItems.h"

namespace os {

TimeSettings ReadUserTimeSettings() { return TimeSettingsFromLocaleItems(ReadThreadLocaleItem); }

void ReloadTimeSettings() {
  // The thread keeps the locale it started with; the user may have chosen
  // another one since.
  SetThreadLocale(LOCALE_USER_DEFAULT);
  LoadTimeSettings();
}

}  // namespace os
