// The local time of day, against the C run-time's own reading of it.
#include <gtest/gtest.h>

#include <ctime>

#include "os/LocalTime.h"

namespace {

int SecondOfDay(int hour, int minute, int second) { return (hour * 60 + minute) * 60 + second; }

TEST(LocalTime, IsTheRunTimesTimeOfDay) {
  const std::time_t now = std::time(nullptr);
  const std::tm runTime = *std::localtime(&now);
  const os::LocalTime local = os::ReadLocalTime();
  EXPECT_GE(local.millisecond, 0);
  EXPECT_LE(local.millisecond, 999);
  // A second may have turned in between, at midnight too.
  const int ahead = (SecondOfDay(local.hour, local.minute, local.second) -
                     SecondOfDay(runTime.tm_hour, runTime.tm_min, runTime.tm_sec) + 86400) %
                    86400;
  EXPECT_LE(ahead, 1) << local.hour << ":" << local.minute << ":" << local.second;
}

}  // namespace
