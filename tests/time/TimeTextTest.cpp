// Composing the time text: the examples of every combination of settings at
// four times of day, and the edge cases of the rules.
#include <gtest/gtest.h>

#include <string>

#include "clock/TimeText.h"

namespace {

os::TimeSettings Settings(bool twentyFourHour, bool leadingZero, bool markerBefore = false) {
  return {.twentyFourHour = twentyFourHour,
          .markerBefore = markerBefore,
          .leadingZero = leadingZero,
          .amString = "AM",
          .pmString = "PM"};
}

struct FormatCase {
  const char* name;
  os::TimeSettings settings;
  int hour, minute, second;
  std::string expected;
};

void PrintTo(const FormatCase& c, std::ostream* out) { *out << c.name; }

class TimeTextFormat : public testing::TestWithParam<FormatCase> {};

TEST_P(TimeTextFormat, ComposesTheText) {
  const FormatCase& c = GetParam();
  EXPECT_EQ(FormatTimeOfDay(c.settings, c.hour, c.minute, c.second).View(), c.expected);
}

const os::TimeSettings k24 = Settings(true, false);
const os::TimeSettings k24Zero = Settings(true, true);
const os::TimeSettings k12After = Settings(false, false);
const os::TimeSettings k12AfterZero = Settings(false, true);
const os::TimeSettings k12Before = Settings(false, false, true);
const os::TimeSettings k12BeforeZero = Settings(false, true, true);

INSTANTIATE_TEST_SUITE_P(
    Examples, TimeTextFormat,
    testing::Values(FormatCase{"H24_000507", k24, 0, 5, 7, "0:05:07"},
                    FormatCase{"H24_090507", k24, 9, 5, 7, "9:05:07"},
                    FormatCase{"H24_120507", k24, 12, 5, 7, "12:05:07"},
                    FormatCase{"H24_210507", k24, 21, 5, 7, "21:05:07"},
                    FormatCase{"H24Zero_000507", k24Zero, 0, 5, 7, "00:05:07"},
                    FormatCase{"H24Zero_090507", k24Zero, 9, 5, 7, "09:05:07"},
                    FormatCase{"H24Zero_120507", k24Zero, 12, 5, 7, "12:05:07"},
                    FormatCase{"H24Zero_210507", k24Zero, 21, 5, 7, "21:05:07"},
                    FormatCase{"H12After_000507", k12After, 0, 5, 7, "12:05:07 AM"},
                    FormatCase{"H12After_090507", k12After, 9, 5, 7, "9:05:07 AM"},
                    FormatCase{"H12After_120507", k12After, 12, 5, 7, "12:05:07 PM"},
                    FormatCase{"H12After_210507", k12After, 21, 5, 7, "9:05:07 PM"},
                    FormatCase{"H12AfterZero_000507", k12AfterZero, 0, 5, 7, "12:05:07 AM"},
                    FormatCase{"H12AfterZero_090507", k12AfterZero, 9, 5, 7, "09:05:07 AM"},
                    FormatCase{"H12AfterZero_120507", k12AfterZero, 12, 5, 7, "12:05:07 PM"},
                    FormatCase{"H12AfterZero_210507", k12AfterZero, 21, 5, 7, "09:05:07 PM"},
                    FormatCase{"H12Before_000507", k12Before, 0, 5, 7, "AM 12:05:07"},
                    FormatCase{"H12Before_090507", k12Before, 9, 5, 7, "AM 9:05:07"},
                    FormatCase{"H12Before_120507", k12Before, 12, 5, 7, "PM 12:05:07"},
                    FormatCase{"H12Before_210507", k12Before, 21, 5, 7, "PM 9:05:07"},
                    FormatCase{"H12BeforeZero_000507", k12BeforeZero, 0, 5, 7, "AM 12:05:07"},
                    FormatCase{"H12BeforeZero_090507", k12BeforeZero, 9, 5, 7, "AM 09:05:07"},
                    FormatCase{"H12BeforeZero_120507", k12BeforeZero, 12, 5, 7, "PM 12:05:07"},
                    FormatCase{"H12BeforeZero_210507", k12BeforeZero, 21, 5, 7, "PM 09:05:07"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

os::TimeSettings With(os::TimeSettings settings, const std::string& separator, const std::string& am,
                      const std::string& pm) {
  settings.separator = separator;
  settings.amString = am;
  settings.pmString = pm;
  return settings;
}

INSTANTIATE_TEST_SUITE_P(
    EdgeCases, TimeTextFormat,
    testing::Values(
        FormatCase{"MidnightOn24Hours", k24, 0, 0, 0, "0:00:00"},
        FormatCase{"LastSecondOfTheDay", k24, 23, 59, 59, "23:59:59"},
        FormatCase{"HalfPastMidnightIsAm", k12After, 0, 30, 0, "12:30:00 AM"},
        FormatCase{"HalfPastNoonIsPm", k12After, 12, 30, 0, "12:30:00 PM"},
        FormatCase{"OneAfterNoon", k12After, 13, 0, 0, "1:00:00 PM"},
        FormatCase{"LastSecondBeforeNoon", k12After, 11, 59, 59, "11:59:59 AM"},
        FormatCase{"LastSecondOfTheDayOn12Hours", k12After, 23, 59, 59, "11:59:59 PM"},
        FormatCase{"EmptyMarkerAfterKeepsItsSpace", With(k12After, ":", "", ""), 9, 5, 7, "9:05:07 "},
        FormatCase{"EmptyMarkerBeforeKeepsItsSpace", With(k12Before, ":", "", ""), 9, 5, 7, " 9:05:07"},
        FormatCase{"NoSeparator", With(k24Zero, "", "AM", "PM"), 9, 5, 7, "090507"},
        FormatCase{"OtherSeparator", With(k24Zero, ".", "AM", "PM"), 9, 5, 7, "09.05.07"},
        FormatCase{"MarkersUnreadable", With(k12After, ":", "am", "pm"), 21, 5, 7, "9:05:07 pm"},
        FormatCase{"MarkerWithAmpersand", With(k12After, ":", "a&m", "p&m"), 9, 5, 7, "9:05:07 a&m"},
        FormatCase{"TamilMarkerBefore", With(k12BeforeZero, ":", "காலை", "மாலை"), 21, 5, 7, "மாலை 09:05:07"},
        FormatCase{"TwentyFourHoursIgnoresMarkers", With(k24, ":", "AM", "PM"), 21, 5, 7, "21:05:07"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(TimeTextCut, ALongTextIsCutAfterThe256thCharacter) {
  const os::TimeSettings settings = With(k12After, ":", std::string(255, 'a'), "pm");
  const std::string text(FormatTimeOfDay(settings, 9, 5, 7).View());
  EXPECT_EQ(text, "9:05:07 " + std::string(256 - 8, 'a'));
}

TEST(TimeTextCut, TheCutCountsCharactersNotBytes) {
  // Each "ä" is two bytes; 255 of them, a space and the time part make 264 characters.
  std::string marker;
  for (int i = 0; i < 255; ++i) marker += "\xC3\xA4";
  const os::TimeSettings settings = With(k12Before, ":", marker, "pm");
  const std::string text(FormatTimeOfDay(settings, 9, 5, 7).View());
  EXPECT_EQ(text, marker + " ");
  EXPECT_EQ(FormatTimeOfDay(settings, 9, 5, 7).View().size(), 511u);
}

TEST(TimeTextDefaults, AreThoseOfUnreadableItems) {
  // 12-hour clock, marker after, no leading zero, colon, "am" and "pm".
  EXPECT_EQ(FormatTimeOfDay(os::TimeSettings{}, 21, 5, 7).View(), "9:05:07 pm");
  EXPECT_EQ(FormatTimeOfDay(os::TimeSettings{}, 0, 0, 0).View(), "12:00:00 am");
}

}  // namespace
