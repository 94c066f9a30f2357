// The time settings from the items of a Windows locale: which items, read
// into which buffers, and what each item's text means.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "os/TimeSettings.h"

namespace os {

// The text of one locale item (LOCALE_ITIME and the like) when it fits, with
// its terminator, into a buffer of `capacity` UTF-16 characters; nothing when
// the item cannot be read or does not fit.
using LocaleItemReader = std::function<std::optional<std::wstring>(unsigned long item, int capacity)>;

// Reads an item of the thread's locale.
std::optional<std::wstring> ReadThreadLocaleItem(unsigned long item, int capacity);

// An item that cannot be read leaves its setting at the default; so does a
// separator of more than one character or an AM or PM string of more than
// 255. The strings keep every character, whatever the ANSI code page.
TimeSettings TimeSettingsFromLocaleItems(const LocaleItemReader& read);

}  // namespace os
