#include "ui/description/ValueReader.h"

#include <array>
#include <cstdint>
#include <limits>
#include <string>

#include "base/Utf8.h"

namespace description {

namespace {

constexpr std::int64_t kLargestMagnitude = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;

constexpr int DigitValue(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'a') return c - 'a' + 10;
  return c - 'A' + 10;
}

// The value of a hex digit, -1 for any other character; a table, since a
// picture's data is read digit by digit.
constexpr std::array<signed char, 256> kHexValues = [] {
  std::array<signed char, 256> values{};
  for (int c = 0; c < 256; ++c)
    values[c] =
        IsHexDigit(static_cast<char>(c)) ? static_cast<signed char>(DigitValue(static_cast<char>(c))) : -1;
  return values;
}();

int HexValue(char c) { return kHexValues[static_cast<unsigned char>(c)]; }

std::int32_t ReadInteger(Scanner& scanner) {
  const bool negative = scanner.Next('-');
  if (negative) scanner.Skip(1);
  const bool hex = scanner.Next('$');
  if (hex) scanner.Skip(1);
  const std::string_view digits = scanner.TakeWhile(hex ? IsHexDigit : IsDigit);
  if (digits.empty()) scanner.Expected(hex ? "hex digits after '$'" : "digits after '-'");
  const std::string literal = std::string(negative ? "-" : "") + (hex ? "$" : "") + Shorten(digits);
  if (scanner.NextIs(IsIdentifierPart) || scanner.Next('.')) {
    scanner.Fail("unexpected " + scanner.DescribeNext() + " after the number " + literal);
  }
  // The magnitude stops growing once it is out of range, so it cannot
  // overflow however many digits there are.
  const int base = hex ? 16 : 10;
  std::int64_t magnitude = 0;
  for (const char c : digits) {
    magnitude = magnitude * base + DigitValue(c);
    if (magnitude > kLargestMagnitude) break;
  }
  if (magnitude > kLargestMagnitude || (!negative && magnitude == kLargestMagnitude)) {
    scanner.Fail("the number " + literal + " does not fit in a 32-bit signed integer");
  }
  return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

void ReadQuoted(Scanner& scanner, std::string& out) {
  scanner.Skip(1);
  for (;;) {
    if (scanner.AtEnd() || scanner.Next('\n') || scanner.Next('\r')) {
      scanner.Fail("unterminated string, expected a closing quote before the end of the line");
    }
    const char c = scanner.Peek();
    if (c == '\'') {
      scanner.Skip(1);
      if (!scanner.Next('\'')) return;
      scanner.Skip(1);
      out.push_back('\'');
    } else if (static_cast<unsigned char>(c) < 0x20 || c == '\x7F') {
      scanner.Fail("unexpected " + scanner.DescribeNext() +
                   " inside a quoted string; control characters are written as # codes");
    } else {
      const std::size_t length = base::SequenceLength(scanner.Rest());
      if (length == 0) scanner.Fail("invalid UTF-8 " + scanner.DescribeNext() + " inside a quoted string");
      out.append(scanner.Rest().substr(0, length));
      scanner.Skip(length);
    }
  }
}

void ReadCharacterCode(Scanner& scanner, std::string& out) {
  scanner.Skip(1);
  const std::string_view digits = scanner.TakeWhile(IsDigit);
  if (digits.empty()) scanner.Expected("a decimal character code after '#'");
  char32_t code = 0;
  for (const char c : digits) {
    code = code * 10 + static_cast<char32_t>(c - '0');
    if (code > base::kMaxCodePoint) break;
  }
  const std::string literal = "#" + Shorten(digits);
  if (code == 0) scanner.Fail("character code " + literal + " is not allowed in a string");
  if (code > base::kMaxCodePoint || base::IsSurrogate(code)) {
    scanner.Fail("character code " + literal + " is not a Unicode character");
  }
  base::AppendUtf8(out, code);
}

std::string ReadString(Scanner& scanner) {
  std::string out;
  for (;;) {
    if (scanner.Next('\'')) {
      ReadQuoted(scanner, out);
    } else if (scanner.Next('#')) {
      ReadCharacterCode(scanner, out);
    } else {
      return out;
    }
  }
}

Set ReadSet(Scanner& scanner, std::string_view propertyName) {
  scanner.Skip(1);
  scanner.SkipBlanks();
  Set set;
  if (scanner.Next(']')) {
    scanner.Skip(1);
    return set;
  }
  for (;;) {
    const std::string_view element = scanner.TakeIdentifier();
    if (element.empty()) scanner.Expected("an identifier in the set of " + Quoted(propertyName));
    set.emplace_back(element);
    scanner.SkipBlanks();
    if (scanner.Next(']')) {
      scanner.Skip(1);
      return set;
    }
    if (!scanner.Next(',')) scanner.Expected("',' or ']' in the set of " + Quoted(propertyName));
    scanner.Skip(1);
    scanner.SkipBlanks();
  }
}

Binary ReadBinary(Scanner& scanner, std::string_view propertyName) {
  scanner.Skip(1);
  Binary data;
  // A picture is thousands of pairs on long lines: room for all of them is
  // made once, a line's pairs are decoded in one pass into the room made for
  // the line, and only what ends them is looked at pair by pair.
  data.reserve(scanner.Rest().substr(0, scanner.Rest().find('}')).size() / 2);
  for (;;) {
    scanner.SkipBlanks();
    if (scanner.Next('}')) {
      scanner.Skip(1);
      return data;
    }
    const std::string_view line = scanner.Rest().substr(0, scanner.Rest().find('\n'));
    const std::size_t before = data.size();
    data.resize(before + line.size() / 2);
    auto* out = reinterpret_cast<unsigned char*>(data.data() + before);
    std::size_t pairs = 0;
    for (; pairs < line.size() / 2; ++pairs) {
      const int high = HexValue(line[2 * pairs]), low = HexValue(line[2 * pairs + 1]);
      if ((high | low) < 0) break;
      out[pairs] = static_cast<unsigned char>(high * 16 + low);
    }
    data.resize(before + pairs);
    if (pairs > 0) {
      scanner.Skip(2 * pairs);
      continue;
    }
    // No pair starts here: say what is wrong.
    if (!scanner.NextIs(IsHexDigit)) {
      scanner.Expected("hex digits or '}' in the binary data of " + Quoted(propertyName));
    }
    const char high = scanner.Peek();
    scanner.Skip(1);
    if (scanner.Next('}')) scanner.Fail("binary data has an odd number of hex digits");
    scanner.Expected(std::string("a second hex digit after '") + high +
                     "', as binary data is written in pairs");
  }
}

}  // namespace

Value ReadValue(Scanner& scanner, std::string_view propertyName) {
  if (scanner.Next('-') || scanner.Next('$') || scanner.NextIs(IsDigit)) return ReadInteger(scanner);
  if (scanner.Next('\'') || scanner.Next('#')) return ReadString(scanner);
  if (scanner.Next('[')) return ReadSet(scanner, propertyName);
  if (scanner.Next('{')) return ReadBinary(scanner, propertyName);
  if (scanner.NextIs(IsIdentifierStart)) return Identifier{std::string(scanner.TakeIdentifier())};
  scanner.Expected("a value for property " + Quoted(propertyName));
}

}  // namespace description
