// Puts the picture into the clock window's stored description, as the value
// of Image1's Picture.Data, written the way the form designer writes binary
// data: a line of 64 hex digits at a time.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace picture {

// Replaces an existing value, or adds the property before Image1's
// Transparent (or at the end of Image1). Every other line stays as it was.
// Throws when the description has no Image1.
std::string WithPictureData(std::string_view description, std::span<const std::byte> block);

}  // namespace picture
