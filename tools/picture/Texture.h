// The orange dither: a tile of the four orange entries, repeated across the
// picture, irregular like noise.
#pragma once

#include "tools/picture/Regions.h"

namespace picture {

using Tile = std::array<std::array<std::uint8_t, kTile>, kTile>;  // [row][column]: colour entries

// Deals the tile's counts of the four entries out at random, then swaps
// pairs of places until the orange pixels of the whole picture, each taking
// the entry of its place in the tile, have the required counts too. Every
// place of the tile must be shown by some orange pixel; throws otherwise.
Tile SolveTexture(const Regions& regions);

}  // namespace picture
