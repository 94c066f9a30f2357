// Reading the four format settings out of a locale's time format.
#include <gtest/gtest.h>

#include <string>

#include "os/TimeFormat.h"

namespace {

struct FormatCase {
  const char* name;
  const char* timeFormat;
  const char* twelveHourFormat;
  bool twentyFourHour;
  bool leadingZero;
  std::string separator;
  bool markerBefore;
};

void PrintTo(const FormatCase& c, std::ostream* out) { *out << c.name; }

class TimeFormatParse : public testing::TestWithParam<FormatCase> {};

TEST_P(TimeFormatParse, GivesTheSettings) {
  const FormatCase& c = GetParam();
  const os::TimeSettings settings = os::ParseTimeFormat(c.timeFormat, c.twelveHourFormat);
  SCOPED_TRACE(std::string("\"") + c.timeFormat + "\" with %r = \"" + c.twelveHourFormat + "\"");
  EXPECT_EQ(settings.twentyFourHour, c.twentyFourHour);
  EXPECT_EQ(settings.leadingZero, c.leadingZero);
  EXPECT_EQ(settings.separator, c.separator);
  EXPECT_EQ(settings.markerBefore, c.markerBefore);
  // The strings are not the format's business.
  EXPECT_EQ(settings.amString, "am");
  EXPECT_EQ(settings.pmString, "pm");
}

INSTANTIATE_TEST_SUITE_P(
    Formats, TimeFormatParse,
    testing::Values(
        // name, format, 12-hour format, 24-hour, leading zero, separator, marker before
        FormatCase{"Plain24", "%H:%M:%S", "", true, true, ":", false},
        FormatCase{"SpaceFilled24", "%k:%M:%S", "", true, false, ":", false},
        FormatCase{"Plain12", "%I:%M:%S %p", "", false, true, ":", false},
        FormatCase{"SpaceFilled12", "%l:%M:%S %p", "", false, false, ":", false},
        FormatCase{"MarkerBefore", "%p %I:%M:%S", "", false, true, ":", true},
        FormatCase{"LowerCaseMarkerBefore", "%P%l.%M.%S", "", false, false, ".", true},
        FormatCase{"MarkerAfterHourDoesNotCount", "%I %p:%M", "", false, true, ":", false},
        FormatCase{"MarkerDoesNotDecideTheClock", "%p %H:%M:%S", "", true, true, ":", false},
        FormatCase{"FirstHourDecides", "%H %I:%M", "", true, true, ":", false},
        FormatCase{"TExpands", "%T", "", true, true, ":", false},
        FormatCase{"RExpands", "%R", "", true, true, ":", false},
        FormatCase{"rIsTheTwelveHourFormat", "%r", "%p%l.%M.%S", false, false, ".", true},
        FormatCase{"EmptyTwelveHourFormat", "%r", "", false, true, ":", false},
        FormatCase{"rInsideTheTwelveHourFormat", "%r", "%r", false, true, ":", false},
        FormatCase{"NoHour", "%M:%S", "", true, true, ":", false},
        FormatCase{"Empty", "", "", true, true, ":", false},
        FormatCase{"MinuteRightAfterHour", "%H%M%S", "", true, true, "", false},
        FormatCase{"DotSeparator", "%H.%M.%S", "", true, true, ".", false},
        FormatCase{"LongSeparator", "%H h %M", "", true, true, ":", false},
        FormatCase{"MultiByteSeparator", "%H時%M分%S秒", "", true, true, ":", false},
        FormatCase{"NoMinuteNext", "%H:%S", "", true, true, ":", false},
        FormatCase{"PercentLiteral", "%H%%%M", "", true, true, "%", false},
        FormatCase{"TabLiteral", "%H%t%M", "", true, true, "\t", false},
        FormatCase{"NewlineLiteral", "%H%n%M", "", true, true, "\n", false},
        FormatCase{"DashFlagDropsTheZero", "%-H:%M", "", true, false, ":", false},
        FormatCase{"UnderscoreFlagDropsTheZero", "%_I:%M %p", "", false, false, ":", false},
        FormatCase{"ZeroFlagAddsTheZero", "%0k:%M", "", true, true, ":", false},
        FormatCase{"LastPadFlagWins", "%-0l:%M", "", false, true, ":", false},
        FormatCase{"WidthOneDropsTheZero", "%1H:%M", "", true, false, ":", false},
        FormatCase{"ZeroIsAFlagNotAWidth", "%0H:%M", "", true, true, ":", false},
        FormatCase{"WidthTwoKeepsIt", "%2H:%M", "", true, true, ":", false},
        FormatCase{"HugeWidthKeepsIt", "%99999999999H:%M", "", true, true, ":", false},
        FormatCase{"AlternativeDigitsIgnored", "%OH:%EM", "", true, true, ":", false},
        FormatCase{"OtherFlagsIgnored", "%^#H:%M", "", true, true, ":", false},
        FormatCase{"ZoneAfterIgnored", "%I:%M:%S %p %Z", "", false, true, ":", false},
        FormatCase{"CutOffConversionIsText", "%H:%M %-", "", true, true, ":", false},
        FormatCase{"LoneTrailingPercent", "%", "", true, true, ":", false}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
