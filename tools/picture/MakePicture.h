// The clock's picture, built from nothing but the figures in Artwork.h.
#pragma once

#include "tools/picture/BmpWriter.h"

namespace picture {

struct PictureFiles {
  std::vector<std::byte> bmp;    // the artwork as a file of its own
  std::vector<std::byte> block;  // the value of Image1's Picture.Data
};

// Always the same bytes. Throws when the result misses any of the counts.
PictureFiles MakePicture();

}  // namespace picture
