// Writing the picture as a Windows BMP file of 8 bits a pixel, and as the
// block a stored description holds for a picture: the kind's name, the
// file's length, then the file.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "tools/picture/Artwork.h"

namespace picture {

using Indices = std::array<std::array<std::uint8_t, kWidth>, kHeight>;  // [row][column], top row first

struct Rgb {
  int r, g, b;
};

// An entry of the clock's colour table: the sixteen standard colours, black
// up to entry 39, then the 6 x 6 x 6 colour cube.
Rgb PaletteEntry(int index);

// With the clock's colour table.
std::vector<std::byte> EncodeBmp(const Indices& indices);
std::vector<std::byte> PictureBlock(std::span<const std::byte> bmp);

}  // namespace picture
