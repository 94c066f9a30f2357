#include "os/TimeFormat.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace os {

namespace {

constexpr std::string_view kFlags = "_-0^#";
constexpr std::string_view kDefaultTwelveHourFormat = "%I:%M:%S %p";

// A piece of a time format: a conversion, or literal text (adjacent literal
// pieces are merged, so "%H%%%M" has the one-byte literal "%" between hour
// and minutes).
struct Piece {
  char conversion = 0;  // 0: literal text
  std::string flags;
  std::optional<int> width;
  std::string text;
};

class Splitter {
 public:
  explicit Splitter(std::string_view twelveHourFormat)
      : twelveHourFormat_(twelveHourFormat.empty() ? kDefaultTwelveHourFormat : twelveHourFormat) {}

  std::vector<Piece> Split(std::string_view format) {
    Append(format, 0);
    return std::move(pieces_);
  }

 private:
  void Append(std::string_view format, int depth) {
    std::size_t pos = 0;
    while (pos < format.size()) {
      if (format[pos] != '%') {
        Literal(format.substr(pos, 1));
        ++pos;
        continue;
      }
      std::size_t end = pos + 1;
      Piece piece;
      while (end < format.size() && kFlags.find(format[end]) != std::string_view::npos) {
        piece.flags += format[end++];
      }
      while (end < format.size() && format[end] >= '0' && format[end] <= '9') {
        // Only "at most 1" matters, so a long width is held at a large value.
        piece.width = std::min(piece.width.value_or(0) * 10 + (format[end++] - '0'), 1000);
      }
      if (end < format.size() && (format[end] == 'E' || format[end] == 'O')) ++end;
      if (end >= format.size()) {
        // A conversion cut off by the end of the format is only text.
        Literal(format.substr(pos));
        return;
      }
      piece.conversion = format[end];
      pos = end + 1;
      Conversion(std::move(piece), depth);
    }
  }

  void Conversion(Piece piece, int depth) {
    switch (piece.conversion) {
      case '%':
        return Literal("%");
      case 'n':
        return Literal("\n");
      case 't':
        return Literal("\t");
      case 'T':
        return Append("%H:%M:%S", depth + 1);
      case 'R':
        return Append("%H:%M", depth + 1);
      case 'r':
        // A 12-hour format that names %r itself must not expand forever.
        return Append(depth == 0 ? twelveHourFormat_ : kDefaultTwelveHourFormat, depth + 1);
      default:
        pieces_.push_back(std::move(piece));
    }
  }

  void Literal(std::string_view text) {
    if (pieces_.empty() || pieces_.back().conversion != 0) pieces_.emplace_back();
    pieces_.back().text += text;
  }

  std::string_view twelveHourFormat_;
  std::vector<Piece> pieces_;
};

bool IsHour(const Piece& piece) {
  return std::string_view("HkIl").find(piece.conversion) != std::string_view::npos;
}
bool IsMinute(const Piece& piece) { return piece.conversion == 'M'; }
bool IsMarker(const Piece& piece) { return piece.conversion == 'p' || piece.conversion == 'P'; }

bool LeadingZero(const Piece& hour) {
  bool zero = hour.conversion == 'H' || hour.conversion == 'I';
  for (char flag : hour.flags) {
    if (flag == '-' || flag == '_') zero = false;
    if (flag == '0') zero = true;
  }
  if (hour.width && *hour.width <= 1) zero = false;
  return zero;
}

std::string Separator(const std::vector<Piece>& pieces, std::size_t hour) {
  const std::size_t next = hour + 1;
  if (next < pieces.size() && IsMinute(pieces[next])) return "";
  if (next + 1 < pieces.size() && pieces[next].conversion == 0 && pieces[next].text.size() == 1 &&
      IsMinute(pieces[next + 1])) {
    return pieces[next].text;
  }
  return ":";
}

}  // namespace

TimeSettings ParseTimeFormat(std::string_view timeFormat, std::string_view twelveHourFormat) {
  const std::vector<Piece> pieces = Splitter(twelveHourFormat).Split(timeFormat);
  const auto hour = std::ranges::find_if(pieces, IsHour);
  TimeSettings settings;
  if (hour == pieces.end()) {
    // Without an hour the format says nothing usable: the clock writes %H:%M:%S.
    settings.twentyFourHour = true;
    settings.leadingZero = true;
    return settings;
  }
  settings.twentyFourHour = hour->conversion == 'H' || hour->conversion == 'k';
  settings.leadingZero = LeadingZero(*hour);
  settings.separator = Separator(pieces, static_cast<std::size_t>(hour - pieces.begin()));
  if (!settings.twentyFourHour) settings.markerBefore = std::find_if(pieces.begin(), hour, IsMarker) != hour;
  return settings;
}

}  // namespace os
