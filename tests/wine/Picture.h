// The clock's picture as stored, which tells the see-through parts.
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

namespace winetest {

// The clock's picture as stored: an 8-bit bottom-up BMP whose black entries
// are the see-through parts.
class Picture {
 public:
  Picture() {
    std::ifstream file(CLOCK_PICTURE, std::ios::binary);
    bytes_.assign(std::istreambuf_iterator<char>(file), {});
  }
  bool Loaded() const { return bytes_.size() > 54 && bytes_[0] == 'B' && bytes_[1] == 'M'; }
  int Width() const { return static_cast<int>(Word(18)); }
  int Height() const { return static_cast<int>(Word(22)); }
  bool Black(int x, int y) const {
    const std::size_t stride = (static_cast<std::size_t>(Width()) + 3) & ~std::size_t{3};
    const unsigned index =
        bytes_[Word(10) + stride * static_cast<std::size_t>(Height() - 1 - y) + static_cast<std::size_t>(x)];
    const std::size_t entry = 14 + Word(14) + 4 * index;
    return (bytes_[entry] | bytes_[entry + 1] | bytes_[entry + 2]) == 0;
  }

 private:
  std::uint32_t Word(std::size_t at) const {
    return bytes_[at] | bytes_[at + 1] << 8 | bytes_[at + 2] << 16 |
           static_cast<std::uint32_t>(bytes_[at + 3]) << 24;
  }
  std::vector<std::uint8_t> bytes_;
};

}  // namespace winetest
