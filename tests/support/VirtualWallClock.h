// A wall clock for tests on the headless backend: it shows the time of day
// the test set, advanced by the virtual time that has passed since, so the
// clock can be run at any hour and through any minute in no real time.
#pragma once

#include <chrono>

#include "backend/headless/HeadlessBackend.h"
#include "clock/TimeSource.h"

namespace testing_support {

constexpr std::chrono::milliseconds TimeOfDay(int hour, int minute, int second, int millisecond = 0) {
  return std::chrono::hours(hour) + std::chrono::minutes(minute) + std::chrono::seconds(second) +
         std::chrono::milliseconds(millisecond);
}

class VirtualWallClock : public TimeSource {
 public:
  VirtualWallClock(const backend::HeadlessBackend& backend, std::chrono::milliseconds timeOfDay)
      : backend_(backend) {
    Set(timeOfDay);
  }

  // As when the system clock is set: the clock shows this time now and runs on from it.
  void Set(std::chrono::milliseconds timeOfDay) {
    setTo_ = timeOfDay;
    setAt_ = backend_.Now();
  }

  os::LocalTime Read() const override {
    ++reads_;
    constexpr long long kDay = 24LL * 60 * 60 * 1000;
    const auto passed = std::chrono::duration_cast<std::chrono::milliseconds>(backend_.Now() - setAt_);
    const long long now = (setTo_ + passed).count() % kDay;
    return {.hour = static_cast<int>(now / 3600000),
            .minute = static_cast<int>(now / 60000 % 60),
            .second = static_cast<int>(now / 1000 % 60),
            .millisecond = static_cast<int>(now % 1000)};
  }

  // How often the clock was read: once a tick.
  int Reads() const { return reads_; }

 private:
  const backend::HeadlessBackend& backend_;
  std::chrono::milliseconds setTo_{};
  backend::TimePoint setAt_;
  mutable int reads_ = 0;
};

}  // namespace testing_support
