// How the library's accessible nodes read in AT-SPI's terms: role numbers
// and names, state bits, the properties of each interface, and offsets in
// characters (AT-SPI counts characters, the text is UTF-8).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "backend/Accessibility.h"

namespace atspi {

std::uint32_t RoleNumber(backend::AccessibleRole role);
std::string_view RoleName(backend::AccessibleRole role);
// AT-SPI's state set as one 64-bit number (sent as two 32-bit words).
std::uint64_t StateBits(const backend::AccessibleNode& node);
// The properties an interface has, in the order GetAll gives them.
std::span<const std::string_view> PropertyNames(std::string_view interface);

// Whether the point is inside the rectangle; in 64 bits, since a point from
// the bus may be anywhere in the int range, and moved by a window's place.
bool Contains(const backend::Rect& rect, std::int64_t x, std::int64_t y);

// The number of characters in UTF-8 text.
std::int32_t CharacterCount(std::string_view text);
// The byte where character `index` begins, clamped to the text; a negative
// index means the end, as AT-SPI clients use -1.
std::size_t ByteOffset(std::string_view text, std::int32_t index);

}  // namespace atspi
