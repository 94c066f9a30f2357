// The time settings of the user's locale as Wine reports them, for the locale
// that the Wine process's environment names: ctest runs this once for each
// locale of the table (CMakeLists.txt here).
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "os/TimeSettings.h"
#include "os/win32/WideText.h"
#include "tests/support/TimeSettingsValues.h"

using testing_support::Expect;

namespace {

struct LocaleCase {
  const char* name;
  os::TimeSettings expected;
  // Whether the system's ANSI code page holds the AM and PM strings.
  bool markersInAnsi = true;
};

const LocaleCase kLocales[] = {
    {"en-US", Expect(false, false, ":", false, "AM", "PM")},
    {"de-DE", Expect(true, true, ":", false, "AM", "PM")},
    {"en-GB", Expect(true, true, ":", false, "am", "pm")},
    {"fi-FI", Expect(true, false, ".", false, "ap.", "ip.")},
    {"ko-KR", Expect(false, false, ":", true, "AM", "PM")},
    {"ja-JP", Expect(true, false, ":", false, "午前", "午後")},
    {"am-ET", Expect(false, false, ":", false, "ጥዋት", "ከሰዓት")},
    // Run with the ANSI code page of en-US (1252), which has no Tamil letters.
    {"ta-IN", Expect(false, false, ":", true, "முற்பகல்", "பிற்பகல்"), false},
};

// Wine takes the user's locale from LC_ALL, else LC_MESSAGES, else LANG:
// "de_DE.UTF-8" names de-DE.
std::string LocaleNamedByEnvironment() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value == nullptr || *value == '\0') continue;
    std::string name(value);
    name = name.substr(0, name.find('.'));
    std::replace(name.begin(), name.end(), '_', '-');
    return name;
  }
  return {};
}

std::string UserLocaleName() {
  wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
  if (GetUserDefaultLocaleName(name, LOCALE_NAME_MAX_LENGTH) == 0) return {};
  return os::Utf8FromWide(name);
}

bool InAnsiCodePage(const std::string& utf8) {
  if (GetACP() == CP_UTF8) return true;
  std::wstring wide(utf8.size(), L'\0');
  wide.resize(static_cast<std::size_t>(MultiByteToWideChar(
      CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), static_cast<int>(wide.size()))));
  BOOL lost = FALSE;
  WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                      nullptr, &lost);
  return !lost;
}

TEST(TimeSettingsUserLocale, AreTheLocalesSettings) {
  const std::string name = LocaleNamedByEnvironment();
  ASSERT_EQ(UserLocaleName(), name) << "Wine did not take the locale that the environment names";
  const auto* c = std::find_if(std::begin(kLocales), std::end(kLocales),
                               [&](const LocaleCase& row) { return row.name == name; });
  ASSERT_NE(c, std::end(kLocales)) << "no settings are expected for " << name;

  os::LoadTimeSettings();
  EXPECT_EQ(os::CurrentTimeSettings(), c->expected);
  os::ReloadTimeSettings();
  EXPECT_EQ(os::CurrentTimeSettings(), c->expected);
  EXPECT_EQ(InAnsiCodePage(c->expected.amString) && InAnsiCodePage(c->expected.pmString), c->markersInAnsi)
      << "ANSI code page " << GetACP();
}

}  // namespace
