// Writing an icon as a PNG file: 8 bits for each of red, green, blue and
// alpha, not interlaced, as desktops load icons from their themes.
#pragma once

#include <cstddef>
#include <vector>

#include "tools/picture/IconArtwork.h"

namespace picture {

std::vector<std::byte> EncodePng(const IconImage& image);

}  // namespace picture
