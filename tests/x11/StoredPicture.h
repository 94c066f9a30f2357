// The clock's picture as the repository stores it, read straight from the
// file (CLOCK_PICTURE), so that what the screen shows can be checked
// against it.
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

namespace x11test {

// The clock's picture as stored: an 8-bit bottom-up BMP whose black entries
// are the see-through parts.
class StoredPicture {
 public:
  StoredPicture() {
    std::ifstream file(CLOCK_PICTURE, std::ios::binary);
    bytes_.assign(std::istreambuf_iterator<char>(file), {});
  }
  bool Loaded() const { return bytes_.size() > 54 && bytes_[0] == 'B' && bytes_[1] == 'M'; }
  int Width() const { return static_cast<int>(Word(18)); }
  int Height() const { return static_cast<int>(Word(22)); }
  unsigned Index(int x, int y) const {
    const std::size_t stride = (static_cast<std::size_t>(Width()) + 3) & ~std::size_t{3};
    return bytes_[Word(10) + stride * static_cast<std::size_t>(Height() - 1 - y) +
                  static_cast<std::size_t>(x)];
  }
  bool Black(int x, int y) const { return Colour(x, y) == 0; }
  std::uint32_t Colour(int x, int y) const {
    const std::size_t entry = 14 + Word(14) + 4 * Index(x, y);
    return bytes_[entry] | bytes_[entry + 1] << 8 | bytes_[entry + 2] << 16;
  }

 private:
  std::uint32_t Word(std::size_t at) const {
    return bytes_[at] | bytes_[at + 1] << 8 | bytes_[at + 2] << 16 |
           static_cast<std::uint32_t>(bytes_[at + 3]) << 24;
  }
  std::vector<std::uint8_t> bytes_;
};

}  // namespace x11test
