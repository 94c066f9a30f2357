#include "backend/x11/ShapeBands.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>

namespace backend {
namespace {

// The first column from x on whose pixel is shown when `shown` is false, or
// hidden when it is true. The shape is computed at every tick whose text
// changed, so the mask is read eight pixels at a time.
int RunEnd(const std::uint8_t* row, int x, int width, bool shown) {
  if constexpr (std::endian::native == std::endian::little) {
    constexpr std::uint64_t kOnes = 0x0101010101010101, kHighs = 0x8080808080808080;
    for (; x + 8 <= width; x += 8) {
      std::uint64_t word;
      std::memcpy(&word, row + x, sizeof word);
      // A set bit in each byte that ends the run: any non-zero byte in a
      // hidden run; in a shown one a zero byte, found exactly for the lowest.
      const std::uint64_t ends = shown ? (word - kOnes) & ~word & kHighs : word;
      if (ends != 0) return x + std::countr_zero(ends) / 8;
    }
  }
  while (x < width && (row[x] != 0) == shown) ++x;
  return x;
}

void FindRuns(const std::uint8_t* row, int width, std::vector<std::pair<int, int>>& runs) {
  runs.clear();
  int x = 0;
  while (x < width) {
    const int start = RunEnd(row, x, width, false);
    x = RunEnd(row, start, width, true);
    if (x > start) runs.emplace_back(start, x - start);
  }
}

}  // namespace

void ShapeRows::Update(const MaskView& mask) {
  if (mask.bits == nullptr || mask.width <= 0 || mask.height <= 0) {
    rows_.clear();
    return;
  }
  int first = std::max(mask.firstChanged, 0);
  int end = std::min(mask.endChanged, mask.height);
  if (mask.width != width_ || static_cast<std::size_t>(mask.height) != rows_.size()) {
    width_ = mask.width;
    rows_.assign(static_cast<std::size_t>(mask.height), {});
    first = 0;
    end = mask.height;
  }
  for (int y = first; y < end; ++y) {
    FindRuns(mask.bits + static_cast<std::size_t>(y) * static_cast<std::size_t>(mask.width), mask.width,
             rows_[static_cast<std::size_t>(y)]);
  }
}

std::vector<XRectangle> ShapeRows::Bands() const {
  std::vector<XRectangle> bands;
  std::size_t bandStart = 0;
  for (std::size_t y = 0; y < rows_.size(); ++y) {
    if (y > 0 && rows_[y] == rows_[y - 1]) {
      for (std::size_t i = bandStart; i < bands.size(); ++i) ++bands[i].height;
      continue;
    }
    bandStart = bands.size();
    for (const auto& [start, length] : rows_[y])
      bands.push_back(
          {static_cast<short>(start), static_cast<short>(y), static_cast<unsigned short>(length), 1});
  }
  return bands;
}

}  // namespace backend
