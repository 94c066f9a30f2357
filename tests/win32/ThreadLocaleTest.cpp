// Reading the items of the thread's locale with the system's own calls, and
// which locale a load and a reload read.
#include <gtest/gtest.h>
#include <windows.h>

#include "os/TimeSettings.h"
#include "os/win32/LocaleItems.h"
#include "tests/support/TimeSettingsValues.h"

namespace {

const LCID kUnitedStates = MAKELCID(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), SORT_DEFAULT);
const LCID kGermany = MAKELCID(MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN), SORT_DEFAULT);

// Each test leaves the thread in the locale it found.
class ThreadLocale : public testing::Test {
 protected:
  void TearDown() override { SetThreadLocale(before_); }

 private:
  LCID before_ = GetThreadLocale();
};

TEST_F(ThreadLocale, AnItemIsReadWhenItFitsItsBuffer) {
  SetThreadLocale(kUnitedStates);
  EXPECT_EQ(os::ReadThreadLocaleItem(LOCALE_S1159, 3), L"AM");
  EXPECT_EQ(os::ReadThreadLocaleItem(LOCALE_S1159, 2), std::nullopt);
  EXPECT_EQ(os::ReadThreadLocaleItem(LOCALE_STIME, 2), L":");
  EXPECT_EQ(os::ReadThreadLocaleItem(LOCALE_ITIME, 256), L"0");
}

TEST_F(ThreadLocale, AnUnknownItemIsUnreadable) {
  SetThreadLocale(kUnitedStates);
  EXPECT_EQ(os::ReadThreadLocaleItem(0xFFFF, 256), std::nullopt);
}

TEST_F(ThreadLocale, ALoadReadsTheThreadsLocale) {
  SetThreadLocale(kGermany);
  os::LoadTimeSettings();
  EXPECT_TRUE(os::CurrentTimeSettings().twentyFourHour);
  EXPECT_TRUE(os::CurrentTimeSettings().leadingZero);
  SetThreadLocale(kUnitedStates);
  os::LoadTimeSettings();
  EXPECT_FALSE(os::CurrentTimeSettings().twentyFourHour);
  EXPECT_FALSE(os::CurrentTimeSettings().leadingZero);
}

TEST_F(ThreadLocale, AReloadReadsTheUsersLocaleAgain) {
  SetThreadLocale(GetUserDefaultLCID());
  os::LoadTimeSettings();
  const os::TimeSettings users = os::CurrentTimeSettings();
  SetThreadLocale(GetUserDefaultLCID() == kGermany ? kUnitedStates : kGermany);
  os::LoadTimeSettings();
  ASSERT_NE(os::CurrentTimeSettings(), users);

  os::ReloadTimeSettings();
  EXPECT_EQ(os::CurrentTimeSettings(), users);
  EXPECT_EQ(GetThreadLocale(), GetUserDefaultLCID());
}

}  // namespace
