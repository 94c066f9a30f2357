// One character rendered at one size: its antialiased coverage and where it
// sits relative to the pen position on the baseline.
#pragma once

#include <cstdint>
#include <vector>

namespace text {

struct Glyph {
  int advance = 0;  // hinted, whole pixels
  int left = 0;     // from the pen position to the first column
  int top = 0;      // from the baseline up to the first row
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> coverage;  // width * height, row by row, 0 = none, 255 = full
};

}  // namespace text
