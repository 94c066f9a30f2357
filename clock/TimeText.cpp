#include "clock/TimeText.h"

#include <charconv>

#include "base/Utf8.h"

namespace {

// The number in decimal, with a zero before it when it has fewer than
// `minDigits` digits.
void AppendNumber(TimeText& text, int value, int minDigits) {
  std::array<char, 16> digits{};
  const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
  const std::string_view number(digits.data(), static_cast<std::size_t>(end - digits.data()));
  for (auto pad = static_cast<int>(number.size()); pad < minDigits; ++pad) text.Append("0");
  text.Append(number);
}

}  // namespace

void TimeText::Append(std::string_view utf8) {
  for (char byte : utf8) {
    if (base::StartsCharacter(byte)) {
      if (characters_ == kMaxCharacters) return;
      ++characters_;
    }
    if (size_ == bytes_.size()) return;
    bytes_[size_++] = byte;
  }
}

TimeText FormatTimeOfDay(int hour, int minute, int second) {
  return FormatTimeOfDay(os::CurrentTimeSettings(), hour, minute, second);
}

TimeText FormatTimeOfDay(const os::TimeSettings& settings, int hour, int minute, int second) {
  const bool twelveHour = !settings.twentyFourHour;
  int shownHour = hour;
  // On the 12-hour clock midnight is 12 with the AM string and noon 12 with the PM string.
  if (twelveHour) shownHour = hour % 12 == 0 ? 12 : hour % 12;
  const std::string_view marker = hour < 12 ? settings.amString : settings.pmString;
  TimeText text;
  if (twelveHour && settings.markerBefore) {
    // An empty marker still leaves its space.
    text.Append(marker);
    text.Append(" ");
  }
  AppendNumber(text, shownHour, settings.leadingZero ? 2 : 1);
  text.Append(settings.separator);
  AppendNumber(text, minute, 2);
  text.Append(settings.separator);
  AppendNumber(text, second, 2);
  if (twelveHour && !settings.markerBefore) {
    text.Append(" ");
    text.Append(marker);
  }
  return text;
}
