#include "ui/description/ValueReader.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <string>

#include "base/Utf8.h"

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#endif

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

// Decodes the pairs of hex digits at the start of `text` into `out`, at most
// `room` of them, and says how many there were. A picture is thousands of
// pairs: where the processor has SSE2 (every x86-64 one), sixteen digits are
// checked and decoded in a step.
std::size_t DecodeHexPairs(std::string_view text, unsigned char* out, std::size_t room) {
  const std::size_t most = std::min(room, text.size() / 2);
  std::size_t pairs = 0;
#if defined(__SSE2__) || defined(_M_X64)
  for (; most - pairs >= 8; pairs += 8) {
    const __m128i digits = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + 2 * pairs));
    // Signed compares: bytes from 0x80 on are negative and in neither range.
    const __m128i decimal = _mm_and_si128(_mm_cmpgt_epi8(digits, _mm_set1_epi8('0' - 1)),
                                          _mm_cmplt_epi8(digits, _mm_set1_epi8('9' + 1)));
    const __m128i lower = _mm_or_si128(digits, _mm_set1_epi8(0x20));
    const __m128i letter = _mm_and_si128(_mm_cmpgt_epi8(lower, _mm_set1_epi8('a' - 1)),
                                         _mm_cmplt_epi8(lower, _mm_set1_epi8('f' + 1)));
    if (_mm_movemask_epi8(_mm_or_si128(decimal, letter)) != 0xFFFF) break;
    // '0' to '9' end in 0 to 9, 'a' to 'f' and 'A' to 'F' in 1 to 6.
    const __m128i values = _mm_add_epi8(_mm_and_si128(digits, _mm_set1_epi8(0x0F)),
                                        _mm_and_si128(letter, _mm_set1_epi8(9)));
    const __m128i high = _mm_slli_epi16(_mm_and_si128(values, _mm_set1_epi16(0x00FF)), 4);
    const __m128i bytes = _mm_or_si128(high, _mm_srli_epi16(values, 8));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + pairs), _mm_packus_epi16(bytes, bytes));
  }
#endif
  for (; pairs < most; ++pairs) {
    const int high = HexValue(text[2 * pairs]), low = HexValue(text[2 * pairs + 1]);
    if ((high | low) < 0) break;
    out[pairs] = static_cast<unsigned char>(high * 16 + low);
  }
  return pairs;
}

Binary ReadBinary(Scanner& scanner, std::string_view propertyName) {
  scanner.Skip(1);
  // Room for every pair up to the closing brace is made once; only what ends
  // a line's pairs is looked at pair by pair.
  Binary data(scanner.Rest().substr(0, scanner.Rest().find('}')).size() / 2);
  std::size_t size = 0;
  for (;;) {
    scanner.SkipBlanks();
    if (scanner.Next('}')) {
      scanner.Skip(1);
      data.resize(size);
      return data;
    }
    const std::size_t pairs = DecodeHexPairs(scanner.Rest(), reinterpret_cast<unsigned char*>(data.data() + size),
                                             data.size() - size);
    if (pairs > 0) {
      size += pairs;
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
