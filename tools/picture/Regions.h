// Which part of the picture each pixel belongs to: the orange disc, the black
// edge ring that touches it, or the rest of the black.
#pragma once

#include <array>
#include <cstdint>

#include "tools/picture/Outline.h"

namespace picture {

enum class Region : std::uint8_t { Background, Ring, Orange };
using Regions = std::array<std::array<Region, kWidth>, kHeight>;  // [row][column]

// The disc without its cut-out is orange; a black pixel with an orange one
// directly to its left, right, top or bottom is on the ring.
Regions MakeRegions(const Outline& outline);

}  // namespace picture
