// Reading a Windows BMP file into 0x00RRGGBB pixels. Reads uncompressed
// files of 1, 4, 8, 24 and 32 bits a pixel, stored bottom-up or top-down,
// with any of the usual information headers. Anything else, and any file
// whose numbers do not fit its data, is refused with EInvalidGraphic
// "Bitmap image is not valid"; nothing outside the given bytes is read.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "base/PixelBuffer.h"

// Pixels of up to 256 colours keep their index into the colour table, a
// quarter of the memory of the colours themselves; the others keep colours.
// Row 0 is at the top, as the picture is shown.
struct BmpImage {
  int width = 0, height = 0;
  int bitsPerPixel = 0;
  std::vector<TColor> table;          // the colours of indexed pixels
  std::vector<std::uint8_t> indices;  // indexed pixels, row after row
  std::vector<TColor> colors;         // the other pixels, row after row

  TColor Pixel(int x, int y) const {
    const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x;
    return table.empty() ? colors[at] : table[indices[at]];
  }
  // Calls draw(x, count, colorAt) for the `count` pixels of row y from x on,
  // colorAt(i) being the colour of pixel x + i: pictures are drawn a row at a
  // time, each pixel's colour looked up as it is written.
  template <typename Draw>
  void DrawRow(int x, int y, int count, Draw&& draw) const {
    const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x;
    if (table.empty()) {
      const TColor* in = colors.data() + at;
      draw(x, count, [in](int i) { return in[i]; });
    } else {
      const std::uint8_t* in = indices.data() + at;
      const TColor* colorOf = table.data();
      draw(x, count, [in, colorOf](int i) { return colorOf[in[i]]; });
    }
  }
};

BmpImage ReadBmp(std::span<const std::byte> file);

// The refusal's text.
inline constexpr const char* kInvalidBitmap = "Bitmap image is not valid";
