#include "os/win32/LocaleItems.h"

#include <windows.h>

#include <limits>
#include <string_view>

#include "os/win32/WideText.h"

namespace os {

namespace {

// Texts are read into 256 characters, the terminator included; the separator
// into two, so that only a single character fits.
constexpr int kTextCapacity = 256;
constexpr int kSeparatorCapacity = 2;

// The whole text as a number: an optional sign and decimal digits, nothing
// else. Any other text, like a number beyond the range of int, is not a
// number and counts as zero.
int WholeNumber(std::wstring_view text) {
  bool negative = false;
  if (!text.empty() && (text.front() == L'+' || text.front() == L'-')) {
    negative = text.front() == L'-';
    text.remove_prefix(1);
  }
  if (text.empty()) return 0;
  long long value = 0;
  for (wchar_t c : text) {
    if (c < L'0' || c > L'9') return 0;
    value = value * 10 + (c - L'0');
    if (value > std::numeric_limits<int>::max() + (negative ? 1LL : 0LL)) return 0;
  }
  return static_cast<int>(negative ? -value : value);
}

bool NonZero(const LocaleItemReader& read, LCTYPE item) {
  const std::optional<std::wstring> text = read(item, kTextCapacity);
  return text && WholeNumber(*text) != 0;
}

std::optional<std::string> Text(const LocaleItemReader& read, LCTYPE item, int capacity) {
  const std::optional<std::wstring> text = read(item, capacity);
  if (!text) return std::nullopt;
  return Utf8FromWide(*text);
}

}  // namespace

std::optional<std::wstring> ReadThreadLocaleItem(unsigned long item, int capacity) {
  std::wstring text(static_cast<std::size_t>(capacity), L'\0');
  // Nothing is read (0) as well when the item is longer than the buffer.
  const int length = GetLocaleInfoW(GetThreadLocale(), item, text.data(), capacity);
  if (length <= 0) return std::nullopt;
  text.resize(static_cast<std::size_t>(length - 1));
  return text;
}

TimeSettings TimeSettingsFromLocaleItems(const LocaleItemReader& read) {
  TimeSettings settings;
  settings.twentyFourHour = NonZero(read, LOCALE_ITIME);
  if (!settings.twentyFourHour) settings.markerBefore = NonZero(read, LOCALE_ITIMEMARKPOSN);
  settings.leadingZero = NonZero(read, LOCALE_ITLZERO);
  settings.separator = Text(read, LOCALE_STIME, kSeparatorCapacity).value_or(settings.separator);
  settings.amString = Text(read, LOCALE_S1159, kTextCapacity).value_or(settings.amString);
  settings.pmString = Text(read, LOCALE_S2359, kTextCapacity).value_or(settings.pmString);
  return settings;
}

}  // namespace os
