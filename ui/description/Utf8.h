// UTF-8 encoding and validation for the strings of a description.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace description {

inline constexpr char32_t kMaxCodePoint = 0x10FFFF;

constexpr bool IsSurrogate(char32_t codePoint) { return codePoint >= 0xD800 && codePoint <= 0xDFFF; }

// Appends a code point that is at most kMaxCodePoint and not a surrogate.
void AppendUtf8(std::string& out, char32_t codePoint);

// The length of the well-formed UTF-8 sequence that starts `text`, or 0 when
// it is cut short, overlong, a surrogate, past kMaxCodePoint or not a lead
// byte at all. Rejecting these keeps every stored string valid UTF-8 for the
// text renderer.
std::size_t Utf8SequenceLength(std::string_view text);

}  // namespace description
