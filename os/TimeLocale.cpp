#include "os/TimeLocale.h"

#include <langinfo.h>
#include <locale.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string_view>

#include "base/Utf8.h"
#include "os/TimeFormat.h"

namespace os {

namespace {

// An item is read into a buffer of 256 bytes, its terminator included.
constexpr std::size_t kLongestItem = 255;

struct LocaleDeleter {
  void operator()(locale_t locale) const { freelocale(locale); }
};
using Locale = std::unique_ptr<std::remove_pointer_t<locale_t>, LocaleDeleter>;

Locale OpenTimeLocale(const std::string& name) {
  // An empty name would make the C library consult the environment itself.
  locale_t locale = name.empty() ? locale_t{} : newlocale(LC_TIME_MASK, name.c_str(), locale_t{});
  if (locale) return Locale(locale);
  return Locale(newlocale(LC_TIME_MASK, "C", locale_t{}));
}

// The wide (Unicode) form of an item as UTF-8, so that a locale in another
// codeset gives the same text as its UTF-8 twin. Nothing when it is missing
// or too long for its buffer.
std::optional<std::string> ReadItem(locale_t locale, nl_item item) {
  const char* raw = nl_langinfo_l(item, locale);
  if (raw == nullptr) return std::nullopt;
  std::string text;
  for (const auto* wide = reinterpret_cast<const wchar_t*>(raw); *wide != 0; ++wide) {
    base::AppendUtf8(text, static_cast<char32_t>(*wide));
    if (text.size() > kLongestItem) return std::nullopt;
  }
  return text;
}

}  // namespace

std::string TimeLocaleName() {
  for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return value;
  }
  return "C";
}

TimeSettings ReadTimeSettings(const std::string& localeName) {
  const Locale locale = OpenTimeLocale(localeName);
  if (!locale) return {};
  TimeSettings settings;
  if (auto format = ReadItem(locale.get(), _NL_WT_FMT)) {
    // An unreadable 12-hour format is taken as none: %r then means %I:%M:%S %p.
    settings = ParseTimeFormat(*format, ReadItem(locale.get(), _NL_WT_FMT_AMPM).value_or(""));
  }
  if (auto am = ReadItem(locale.get(), _NL_WAM_STR)) settings.amString = *am;
  if (auto pm = ReadItem(locale.get(), _NL_WPM_STR)) settings.pmString = *pm;
  return settings;
}

// Every read looks at the environment afresh.
TimeSettings ReadUserTimeSettings() { return ReadTimeSettings(TimeLocaleName()); }

void ReloadTimeSettings() { LoadTimeSettings(); }

}  // namespace os
