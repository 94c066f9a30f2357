// The clock's rule for writing a time of day: hour, minutes and seconds in
// the user's time settings, with the AM or PM string on the 12-hour clock.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "os/TimeSettings.h"

// A composed time text, held in place rather than on the heap so that
// composing one every second allocates nothing.
class TimeText {
 public:
  // A longer text is cut after this many characters.
  static constexpr std::size_t kMaxCharacters = 256;

  std::string_view View() const { return {bytes_.data(), size_}; }
  operator std::string_view() const { return View(); }
  // Appends as much of the UTF-8 text as the character limit leaves room for.
  void Append(std::string_view utf8);

 private:
  std::array<char, kMaxCharacters * 4> bytes_{};  // four bytes hold any character
  std::size_t size_ = 0;
  std::size_t characters_ = 0;
};

// `hour` 0 to 23, `minute` and `second` 0 to 59, written under the current
// time settings (os::CurrentTimeSettings) or under the given ones.
TimeText FormatTimeOfDay(int hour, int minute, int second);
TimeText FormatTimeOfDay(const os::TimeSettings& settings, int hour, int minute, int second);
