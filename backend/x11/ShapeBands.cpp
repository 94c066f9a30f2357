#include "backend/x11/ShapeBands.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>

namespace backend {
namespace {

using Runs = std::vector<std::pair<int, int>>;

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

void FindRuns(const std::uint8_t* row, int width, Runs& runs) {
  runs.clear();
  int x = 0;
  while (x < width) {
    const int start = RunEnd(row, x, width, false);
    x = RunEnd(row, start, width, true);
    if (x > start) runs.emplace_back(start, x - start);
  }
}

// The pixels of `from` that `without` does not cover; both sorted and disjoint.
void Difference(const Runs& from, const Runs& without, Runs& out) {
  out.clear();
  std::size_t next = 0;
  for (const auto& [start, length] : from) {
    int left = start;
    const int right = start + length;
    while (next < without.size() && without[next].first + without[next].second <= left) ++next;
    for (std::size_t i = next; left < right && i < without.size() && without[i].first < right; ++i) {
      if (without[i].first > left) out.emplace_back(left, without[i].first - left);
      left = std::max(left, without[i].first + without[i].second);
    }
    if (left < right) out.emplace_back(left, right - left);
  }
}

// Appends the runs of rows [0, count), the first at y = top, as rectangles in
// YXBanded order, a row that repeats the one above growing its band.
template <typename RowAt>
void AppendBands(std::size_t count, int top, RowAt&& rowAt, std::vector<XRectangle>& bands) {
  std::size_t bandStart = bands.size();
  for (std::size_t i = 0; i < count; ++i) {
    const Runs& row = rowAt(i);
    if (i > 0 && row == rowAt(i - 1)) {
      for (std::size_t b = bandStart; b < bands.size(); ++b) ++bands[b].height;
      continue;
    }
    bandStart = bands.size();
    const auto y = static_cast<short>(top + static_cast<int>(i));
    for (const auto& [start, length] : row)
      bands.push_back({static_cast<short>(start), y, static_cast<unsigned short>(length), 1});
  }
}

}  // namespace

bool ShapeRows::Update(const MaskView& mask) {
  shown_.clear();
  hidden_.clear();
  if (mask.bits == nullptr || mask.width <= 0 || mask.height <= 0) {
    rows_.clear();
    width_ = 0;
    return true;
  }
  const bool whole = mask.width != width_ || static_cast<std::size_t>(mask.height) != rows_.size();
  if (whole) {
    width_ = mask.width;
    rows_.assign(static_cast<std::size_t>(mask.height), {});
  }
  const int first = whole ? 0 : std::max(mask.firstChanged, 0);
  const int end = whole ? mask.height : std::min(mask.endChanged, mask.height);
  const auto count = static_cast<std::size_t>(std::max(end - first, 0));
  if (!whole && shownRows_.size() < count) {
    shownRows_.resize(count);
    hiddenRows_.resize(count);
  }
  for (std::size_t i = 0; i < count; ++i) {
    Runs& row = rows_[static_cast<std::size_t>(first) + i];
    std::swap(previous_, row);
    FindRuns(mask.bits + (static_cast<std::size_t>(first) + i) * static_cast<std::size_t>(mask.width),
             mask.width, row);
    if (whole) continue;
    if (row == previous_) {
      // Most rows a tick looks at again keep their runs.
      shownRows_[i].clear();
      hiddenRows_[i].clear();
      continue;
    }
    Difference(row, previous_, shownRows_[i]);
    Difference(previous_, row, hiddenRows_[i]);
  }
  if (whole) return true;
  AppendBands(
      count, first, [&](std::size_t i) -> const Runs& { return shownRows_[i]; }, shown_);
  AppendBands(
      count, first, [&](std::size_t i) -> const Runs& { return hiddenRows_[i]; }, hidden_);
  return false;
}

std::vector<XRectangle> ShapeRows::Bands() const {
  std::vector<XRectangle> bands;
  AppendBands(
      rows_.size(), 0, [&](std::size_t y) -> const Runs& { return rows_[y]; }, bands);
  return bands;
}

}  // namespace backend
