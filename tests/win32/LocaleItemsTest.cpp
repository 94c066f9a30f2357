// The time settings from a locale's items, through a reader that gives what a
// test chooses: the rules for numbers, the buffers and the fallbacks.
#include <gtest/gtest.h>
#include <windows.h>

#include <map>
#include <set>
#include <string>

#include "os/win32/LocaleItems.h"
#include "tests/support/TimeSettingsValues.h"

namespace {

// Gives the items it holds as GetLocaleInfoW would: nothing for an item it
// does not hold or one that does not fit the buffer with its terminator.
class FakeLocale {
 public:
  explicit FakeLocale(std::map<unsigned long, std::wstring> items) : items_(std::move(items)) {}

  os::TimeSettings Read() {
    return os::TimeSettingsFromLocaleItems([this](unsigned long item, int capacity) {
      asked_.insert(item);
      const auto found = items_.find(item);
      if (found == items_.end() || found->second.size() + 1 > static_cast<std::size_t>(capacity))
        return std::optional<std::wstring>();
      return std::optional<std::wstring>(found->second);
    });
  }
  bool Asked(unsigned long item) const { return asked_.contains(item); }

 private:
  std::map<unsigned long, std::wstring> items_;
  std::set<unsigned long> asked_;
};

const std::map<unsigned long, std::wstring> kUnitedStates = {
    {LOCALE_ITIME, L"0"}, {LOCALE_ITIMEMARKPOSN, L"0"}, {LOCALE_ITLZERO, L"0"},
    {LOCALE_STIME, L":"}, {LOCALE_S1159, L"AM"},        {LOCALE_S2359, L"PM"}};

std::map<unsigned long, std::wstring> UnitedStatesWith(unsigned long item, std::wstring text) {
  auto items = kUnitedStates;
  items[item] = std::move(text);
  return items;
}

std::map<unsigned long, std::wstring> UnitedStatesWithout(unsigned long item) {
  auto items = kUnitedStates;
  items.erase(item);
  return items;
}

const os::TimeSettings kUnitedStatesSettings = {.amString = "AM", .pmString = "PM"};

os::TimeSettings UnitedStatesSettingsWith(void (*change)(os::TimeSettings&)) {
  os::TimeSettings settings = kUnitedStatesSettings;
  change(settings);
  return settings;
}

struct ItemsCase {
  const char* name;
  std::map<unsigned long, std::wstring> items;
  os::TimeSettings expected;
};

void PrintTo(const ItemsCase& c, std::ostream* out) { *out << c.name; }

class LocaleItemsRead : public testing::TestWithParam<ItemsCase> {};

TEST_P(LocaleItemsRead, GivesTheSettings) {
  EXPECT_EQ(FakeLocale(GetParam().items).Read(), GetParam().expected);
}

const std::wstring kLongestMarker(255, L'\u0BAE');  // Tamil letters, none of them in an ANSI code page

INSTANTIATE_TEST_SUITE_P(
    Items, LocaleItemsRead,
    testing::Values(
        ItemsCase{"NothingReadable", {}, os::TimeSettings{}},
        ItemsCase{"UnitedStates", kUnitedStates, kUnitedStatesSettings},
        ItemsCase{"TwentyFourHourWithZero",
                  {{LOCALE_ITIME, L"1"}, {LOCALE_ITLZERO, L"1"}, {LOCALE_STIME, L"."}},
                  {.twentyFourHour = true, .leadingZero = true, .separator = "."}},
        ItemsCase{"MarkerBefore", UnitedStatesWith(LOCALE_ITIMEMARKPOSN, L"1"),
                  UnitedStatesSettingsWith([](os::TimeSettings& s) { s.markerBefore = true; })},
        ItemsCase{"MarkerPositionOnlyForTwelveHours",
                  {{LOCALE_ITIME, L"1"}, {LOCALE_ITIMEMARKPOSN, L"1"}},
                  {.twentyFourHour = true, .markerBefore = false}},
        ItemsCase{"EmptySeparatorIsNone", UnitedStatesWith(LOCALE_STIME, L""),
                  UnitedStatesSettingsWith([](os::TimeSettings& s) { s.separator = ""; })},
        ItemsCase{"SeparatorLongerThanItsBufferIsTheColon", UnitedStatesWith(LOCALE_STIME, L" h "),
                  kUnitedStatesSettings},
        ItemsCase{"TwoCharacterSeparatorIsTheColon", UnitedStatesWith(LOCALE_STIME, L"::"),
                  kUnitedStatesSettings},
        ItemsCase{"SeparatorOfTwoSurrogatesIsTheColon", UnitedStatesWith(LOCALE_STIME, L"\U0001D11E"),
                  kUnitedStatesSettings},
        ItemsCase{"UnreadableSeparatorIsTheColon", UnitedStatesWithout(LOCALE_STIME), kUnitedStatesSettings},
        ItemsCase{"SeparatorOutsideAscii", UnitedStatesWith(LOCALE_STIME, L"\u00B7"),
                  UnitedStatesSettingsWith([](os::TimeSettings& s) { s.separator = "\u00B7"; })},
        ItemsCase{"UnreadableAm", UnitedStatesWithout(LOCALE_S1159),
                  UnitedStatesSettingsWith([](os::TimeSettings& s) { s.amString = "am"; })},
        ItemsCase{"UnreadablePm", UnitedStatesWithout(LOCALE_S2359),
                  UnitedStatesSettingsWith([](os::TimeSettings& s) { s.pmString = "pm"; })},
        ItemsCase{"EmptyMarkersStayEmpty", UnitedStatesWith(LOCALE_S1159, L""),
                  UnitedStatesSettingsWith([](os::TimeSettings& s) { s.amString = ""; })},
        ItemsCase{"MarkerOf255CharactersIsKept", UnitedStatesWith(LOCALE_S2359, kLongestMarker),
                  UnitedStatesSettingsWith([](os::TimeSettings& s) {
                    s.pmString.clear();
                    for (int i = 0; i < 255; ++i) s.pmString += "\u0BAE";
                  })},
        ItemsCase{"MarkerOf256CharactersIsUnreadable", UnitedStatesWith(LOCALE_S1159, kLongestMarker + L"x"),
                  UnitedStatesSettingsWith([](os::TimeSettings& s) { s.amString = "am"; })},
        ItemsCase{"MarkersInAnyScript",
                  {{LOCALE_S1159, L"\u1325\u12CB\u1275"}, {LOCALE_S2359, L"\u0645"}},
                  {.amString = "\u1325\u12CB\u1275", .pmString = "\u0645"}},
        ItemsCase{"UnpairedSurrogateBecomesReplacement", UnitedStatesWith(LOCALE_S1159, L"A\xD800"),
                  UnitedStatesSettingsWith([](os::TimeSettings& s) { s.amString = "A\uFFFD"; })}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(LocaleItemsRead, AsksForTheMarkerPositionOnlyOnTheTwelveHourClock) {
  FakeLocale twentyFour({{LOCALE_ITIME, L"1"}});
  twentyFour.Read();
  EXPECT_FALSE(twentyFour.Asked(LOCALE_ITIMEMARKPOSN));
  FakeLocale twelve({{LOCALE_ITIME, L"0"}});
  twelve.Read();
  EXPECT_TRUE(twelve.Asked(LOCALE_ITIMEMARKPOSN));
}

// The three numeric items are read alike: a whole number, non-zero or not.
struct NumberCase {
  const wchar_t* text;
  bool nonZero;
};

void PrintTo(const NumberCase& c, std::ostream* out) {
  *out << '"';
  for (const wchar_t* p = c.text; *p != 0; ++p) *out << static_cast<char>(*p < 0x80 ? *p : '?');
  *out << '"';
}

class LocaleItemsNumber : public testing::TestWithParam<NumberCase> {};

TEST_P(LocaleItemsNumber, IsReadAsAWholeNumber) {
  const bool expected = GetParam().nonZero;
  const os::TimeSettings twelveHour =
      FakeLocale(
          {{LOCALE_ITIME, L"0"}, {LOCALE_ITIMEMARKPOSN, GetParam().text}, {LOCALE_ITLZERO, GetParam().text}})
          .Read();
  EXPECT_EQ(twelveHour.markerBefore, expected);
  EXPECT_EQ(twelveHour.leadingZero, expected);
  EXPECT_EQ(FakeLocale({{LOCALE_ITIME, GetParam().text}}).Read().twentyFourHour, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, LocaleItemsNumber,
    testing::Values(NumberCase{L"0", false}, NumberCase{L"1", true}, NumberCase{L"2", true},
                    NumberCase{L"00", false}, NumberCase{L"01", true}, NumberCase{L"+1", true},
                    NumberCase{L"-1", true}, NumberCase{L"-0", false}, NumberCase{L"2147483647", true},
                    NumberCase{L"-2147483648", true}, NumberCase{L"2147483648", false},
                    NumberCase{L"99999999999999999999", false}, NumberCase{L"", false},
                    NumberCase{L"+", false}, NumberCase{L"x", false}, NumberCase{L"1x", false},
                    NumberCase{L" 1", false}, NumberCase{L"1 ", false}, NumberCase{L"\u0661", false}));

}  // namespace
