// Reading the local time of day from the system's clock.
#include <gtest/gtest.h>

#include "os/LocalTime.h"
#include "tests/support/ScopedEnvironment.h"

using testing_support::ScopedEnvironment;

namespace {

int MinuteOfDay(const os::LocalTime& time) { return time.hour * 60 + time.minute; }

TEST(TimeLocalClock, ReadsATimeOfDay) {
  const os::LocalTime now = os::ReadLocalTime();
  EXPECT_GE(now.hour, 0);
  EXPECT_LE(now.hour, 23);
  EXPECT_GE(now.minute, 0);
  EXPECT_LE(now.minute, 59);
  EXPECT_GE(now.second, 0);
  EXPECT_LE(now.second, 59);
  EXPECT_GE(now.millisecond, 0);
  EXPECT_LE(now.millisecond, 999);
}

TEST(TimeLocalClock, AChangedTimeZoneShowsAtTheNextRead) {
  ScopedEnvironment environment;
  environment.Set("TZ", "UTC0");
  const os::LocalTime utc = os::ReadLocalTime();
  environment.Set("TZ", "<+0530>-5:30");
  const os::LocalTime india = os::ReadLocalTime();
  // Five and a half hours ahead, give or take a minute that may have turned in between.
  const int ahead = (MinuteOfDay(india) - MinuteOfDay(utc) + 24 * 60) % (24 * 60);
  EXPECT_GE(ahead, 330);
  EXPECT_LE(ahead, 331);
}

}  // namespace
