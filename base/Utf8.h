// UTF-8, the one text encoding inside the program: decoding one code point
// at a time without building strings (measuring and drawing stay free of
// allocations), validating, encoding, and counting whole characters.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace base {

constexpr char32_t kReplacementCharacter = 0xFFFD;
constexpr char32_t kMaxCodePoint = 0x10FFFF;

constexpr bool IsSurrogate(char32_t codePoint) { return codePoint >= 0xD800 && codePoint <= 0xDFFF; }
// Whether the byte begins a character rather than continuing one.
constexpr bool StartsCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }

// The length of the well-formed sequence that starts `text`, or 0 when it is
// cut short, overlong, a surrogate, past kMaxCodePoint or not a lead byte.
std::size_t SequenceLength(std::string_view text);

// Decodes the code point that starts at `pos` and moves `pos` past it. A
// malformed or truncated sequence yields U+FFFD and skips a single byte, so
// broken text still shows every readable character around the damage.
// ASCII, most of what a clock shows, is read here without a call.
char32_t DecodeCodePoint(std::string_view text, std::size_t& pos);
inline char32_t NextCodePoint(std::string_view text, std::size_t& pos) {
  if (pos < text.size() && static_cast<unsigned char>(text[pos]) < 0x80)
    return static_cast<unsigned char>(text[pos++]);
  return DecodeCodePoint(text, pos);
}

// Appends a code point; a surrogate or a value past kMaxCodePoint appends U+FFFD.
void AppendUtf8(std::string& out, char32_t codePoint);

// The number of characters, counted by their first bytes.
std::size_t CountCharacters(std::string_view text);

// The longest prefix of at most `maxBytes` bytes that ends on a character boundary.
std::string_view WholeCharacters(std::string_view text, std::size_t maxBytes);

// Where the last character of a non-empty text begins.
std::size_t LastCharacterStart(std::string_view text);

}  // namespace base
