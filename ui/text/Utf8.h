// Walks UTF-8 text one code point at a time without building strings, so
// measuring and drawing stay free of allocations.
#pragma once

#include <cstddef>
#include <string_view>

namespace text {

constexpr char32_t kReplacementCharacter = 0xFFFD;

// Decodes the code point that starts at `pos` and moves `pos` past it. A
// malformed or truncated sequence yields U+FFFD and skips a single byte, so
// broken text still shows every readable character around the damage.
char32_t NextCodePoint(std::string_view utf8, std::size_t& pos);

}  // namespace text
