// Reading a Windows BMP file into 0x00RRGGBB pixels. Reads uncompressed
// files of 1, 4, 8, 24 and 32 bits a pixel, stored bottom-up or top-down,
// with any of the usual information headers. Anything else, and any file
// whose numbers do not fit its data, is refused with EInvalidGraphic
// "Bitmap image is not valid"; nothing outside the given bytes is read.
#pragma once

#include <cstddef>
#include <span>

#include "ui/core/Bitmap.h"

struct BmpImage {
  core::Bitmap pixels;  // row 0 at the top, as the picture is shown
  int bitsPerPixel = 0;
};

BmpImage ReadBmp(std::span<const std::byte> file);

// The refusal's text.
inline constexpr const char* kInvalidBitmap = "Bitmap image is not valid";
