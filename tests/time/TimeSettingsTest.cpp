// The time settings of real locales, as the locale named by the environment
// gives them.
#include <gtest/gtest.h>
#include <locale.h>

#include <string>

#include "os/TimeLocale.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TimeSettingsValues.h"

using testing_support::Expect;
using testing_support::ScopedEnvironment;

namespace {

bool Installed(const std::string& name) {
  locale_t locale = newlocale(LC_TIME_MASK, name.c_str(), locale_t{});
  if (locale) freelocale(locale);
  return locale != locale_t{};
}

struct LocaleCase {
  const char* locale;
  os::TimeSettings expected;
};

void PrintTo(const LocaleCase& c, std::ostream* out) { *out << c.locale; }

class TimeSettingsLocale : public testing::TestWithParam<LocaleCase> {};

TEST_P(TimeSettingsLocale, GivesTheSettings) {
  const LocaleCase& c = GetParam();
  if (std::string(c.locale) != "xx_NOWHERE.UTF-8" && !Installed(c.locale)) {
    GTEST_SKIP() << c.locale << " is not installed (the test setup installs locales-all)";
  }
  ScopedEnvironment environment;
  environment.Set("LC_ALL", c.locale);
  os::LoadTimeSettings();
  EXPECT_EQ(os::CurrentTimeSettings(), c.expected);
  EXPECT_EQ(os::ReadTimeSettings(c.locale), c.expected);
}

const os::TimeSettings kC = Expect(true, true, ":", false, "AM", "PM");

INSTANTIATE_TEST_SUITE_P(
    Locales, TimeSettingsLocale,
    testing::Values(LocaleCase{"en_US.UTF-8", Expect(false, true, ":", false, "AM", "PM")},
                    LocaleCase{"en_US", Expect(false, true, ":", false, "AM", "PM")},
                    LocaleCase{"de_DE.UTF-8", Expect(true, true, ":", false, "", "")},
                    LocaleCase{"fi_FI.UTF-8", Expect(true, true, ".", false, "", "")},
                    LocaleCase{"bg_BG.UTF-8", Expect(true, false, ":", false, "", "")},
                    LocaleCase{"bg_BG", Expect(true, false, ":", false, "", "")},
                    LocaleCase{"ta_IN.UTF-8", Expect(false, true, ":", true, "காலை", "மாலை")},
                    LocaleCase{"am_ET.UTF-8", Expect(false, false, ":", false, "ጡዋት", "ከሰዓት")},
                    LocaleCase{"ja_JP.UTF-8", Expect(true, true, ":", false, "午前", "午後")},
                    // The same text in another codeset.
                    LocaleCase{"ja_JP.EUC-JP", Expect(true, true, ":", false, "午前", "午後")},
                    LocaleCase{"om_KE.UTF-8", Expect(false, false, ":", false, "WD", "WB")},
                    LocaleCase{"C", kC}, LocaleCase{"POSIX", kC}, LocaleCase{"xx_NOWHERE.UTF-8", kC}),
    [](const auto& testInfo) {
      std::string name = testInfo.param.locale;
      for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

TEST(TimeSettingsEnvironment, LcAllThenLcTimeThenLang) {
  ScopedEnvironment environment;
  environment.Set("LC_ALL", "fi_FI.UTF-8");
  environment.Set("LC_TIME", "de_DE.UTF-8");
  environment.Set("LANG", "en_US.UTF-8");
  EXPECT_EQ(os::TimeLocaleName(), "fi_FI.UTF-8");
  environment.Set("LC_ALL", std::nullopt);
  EXPECT_EQ(os::TimeLocaleName(), "de_DE.UTF-8");
  environment.Set("LC_TIME", "");  // empty counts as not set
  EXPECT_EQ(os::TimeLocaleName(), "en_US.UTF-8");
  environment.Set("LANG", std::nullopt);
  EXPECT_EQ(os::TimeLocaleName(), "C");
}

TEST(TimeSettingsEnvironment, MalformedNamesGiveC) {
  for (const char* name : {"", "../../etc/passwd", "/tmp", "en_US.UTF-8/../C"}) {
    EXPECT_EQ(os::ReadTimeSettings(name), kC) << name;
  }
  EXPECT_EQ(os::ReadTimeSettings(std::string(5000, 'x')), kC);
}

TEST(TimeSettingsEnvironment, ALoadReplacesTheSettingsWhole) {
  if (!Installed("ta_IN.UTF-8")) GTEST_SKIP() << "ta_IN.UTF-8 is not installed";
  ScopedEnvironment environment;
  environment.Set("LC_ALL", "ta_IN.UTF-8");
  os::LoadTimeSettings();
  environment.Set("LC_ALL", "de_DE.UTF-8");
  os::LoadTimeSettings();
  EXPECT_EQ(os::CurrentTimeSettings(), os::ReadTimeSettings("de_DE.UTF-8"));
  EXPECT_EQ(os::CurrentTimeSettings().amString, "");
}

}  // namespace
