// Where the time display reads the local time of day: the system's clock,
// unless a clock of another kind has been put in its place, as tests do to
// run the clock at a time of their choosing on virtual time.
#pragma once

#include "os/LocalTime.h"

class TimeSource {
 public:
  virtual os::LocalTime Read() const = 0;

 protected:
  ~TimeSource() = default;
};

// The local time from the source in place: os::ReadLocalTime() by default.
os::LocalTime ReadTimeOfDay();

// Puts `source` in place of the clock in use for as long as it lives.
class UseTimeSource {
 public:
  explicit UseTimeSource(const TimeSource& source);
  ~UseTimeSource();
  UseTimeSource(const UseTimeSource&) = delete;
  UseTimeSource& operator=(const UseTimeSource&) = delete;

 private:
  const TimeSource* previous_;
};
