#include "backend/x11/ShapeRows.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace backend {
namespace {

// Rows read a word at a time may be read up to seven bytes past their end.
constexpr std::size_t kSpill = 7;

constexpr std::uint64_t kOnes = 0x0101010101010101;

// The first column from x on whose pixel is shown when `shown` is false, or
// hidden when it is true. The mask is read eight pixels at a time, since the
// shape is worked out at every tick whose text changed; a word reaching past
// the row finds its end there at the latest, whatever the bytes beyond are.
int RunEnd(const std::uint8_t* row, int x, int width, bool shown) {
  if constexpr (std::endian::native == std::endian::little) {
    constexpr std::uint64_t kHighs = 0x8080808080808080;
    for (; x < width; x += 8) {
      std::uint64_t word;
      std::memcpy(&word, row + x, sizeof word);
      // A set bit in each byte that ends the run: any non-zero byte in a
      // hidden run; in a shown one a zero byte, found exactly for the lowest.
      const std::uint64_t ends = shown ? (word - kOnes) & ~word & kHighs : word;
      if (ends != 0) return std::min(width, x + std::countr_zero(ends) / 8);
    }
    return width;
  }
  while (x < width && (row[x] != 0) == shown) ++x;
  return x;
}

std::uint64_t Load(const std::uint8_t* bytes) {
  std::uint64_t word;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

void Store(std::uint8_t* bytes, std::uint64_t word) { std::memcpy(bytes, &word, sizeof word); }

// 1 in each byte of the word that is not zero, 0 in the others. The low
// seven bits added to 0x7f carry into the high bit only when one is set, and
// never into the next byte.
std::uint64_t Ones(std::uint64_t word) {
  constexpr std::uint64_t kLows = 0x7f7f7f7f7f7f7f7f;
  return ((word | ((word & kLows) + kLows)) >> 7) & kOnes;
}

// The bytes of a loaded word that came from the first `count` of its eight.
std::uint64_t FirstBytes(std::size_t count) {
  constexpr std::uint64_t kAll = ~std::uint64_t{0};
  if (count == 8) return kAll;
  return std::endian::native == std::endian::little ? (std::uint64_t{1} << (8 * count)) - 1
                                                    : kAll << (8 * (8 - count));
}

// Whether two rows show the same pixels, whatever their alpha.
bool SameShown(const std::uint8_t* row, const std::uint8_t* other, int width) {
  if (std::memcmp(row, other, static_cast<std::size_t>(width)) == 0) return true;
  for (int x = 0; x < width; ++x)
    if ((row[x] != 0) != (other[x] != 0)) return false;
  return true;
}

// Appends `count` rows of `width` pixels, the first at (left, top), as
// rectangles in YXBanded order; a row that repeats the one above grows its
// band.
void AppendBands(const std::uint8_t* rows, int width, int count, int left, int top,
                 std::vector<XRectangle>& bands) {
  std::size_t bandStart = bands.size();
  for (int i = 0; i < count; ++i) {
    const std::uint8_t* row = rows + static_cast<std::ptrdiff_t>(i) * width;
    if (i > 0 && SameShown(row, row - width, width)) {
      for (std::size_t b = bandStart; b < bands.size(); ++b) ++bands[b].height;
      continue;
    }
    bandStart = bands.size();
    const auto y = static_cast<short>(top + i);
    for (int x = 0; x < width;) {
      const int start = RunEnd(row, x, width, false);
      x = RunEnd(row, start, width, true);
      if (x > start)
        bands.push_back({static_cast<short>(left + start), y, static_cast<unsigned short>(x - start), 1});
    }
  }
}

}  // namespace

bool ShapeRows::Update(const Shape& mask) {
  shown_.clear();
  hidden_.clear();
  const bool whole = mask.width != width_ || mask.height != height_;
  if (mask.mask == nullptr || mask.width <= 0 || mask.height <= 0) {
    shape_.clear();
    width_ = height_ = 0;
    return true;
  }
  const auto width = static_cast<std::size_t>(mask.width);
  if (whole) {
    width_ = mask.width;
    height_ = mask.height;
    shape_.resize(width * static_cast<std::size_t>(mask.height) + kSpill);
    std::copy_n(mask.mask, width * static_cast<std::size_t>(mask.height), shape_.begin());
    return true;
  }
  const int top = std::max(mask.changed.y, 0);
  const int bottom = std::min(mask.changed.y + mask.changed.height, mask.height);
  const int left = std::max(mask.changed.x, 0);
  const int right = std::min(mask.changed.x + mask.changed.width, mask.width);
  if (bottom <= top || right <= left) return false;
  const auto columns = static_cast<std::size_t>(right - left);
  // The last few columns of a row are read as a whole word too, where the
  // mask goes on past them: the bytes beyond are left as they were, and the
  // rows of what came and went have room for a word's spill.
  const std::size_t changedSize = columns * static_cast<std::size_t>(bottom - top) + kSpill;
  if (cameRows_.size() < changedSize) {
    cameRows_.resize(changedSize);
    wentRows_.resize(changedSize);
  }
  const std::size_t size = width * static_cast<std::size_t>(mask.height);
  for (int y = top; y < bottom; ++y) {
    const std::size_t at = static_cast<std::size_t>(y) * width + static_cast<std::size_t>(left);
    const std::size_t out = static_cast<std::size_t>(y - top) * columns;
    std::size_t x = 0;
    for (; x < columns && at + x + 8 <= size; x += 8) {
      const std::uint64_t inside = FirstBytes(std::min<std::size_t>(8, columns - x));
      const std::uint64_t raw = Load(mask.mask + at + x);
      const std::uint64_t now = Ones(raw) & inside;
      const std::uint64_t held = Load(shape_.data() + at + x);
      const std::uint64_t before = Ones(held);
      Store(cameRows_.data() + out + x, now & ~before);
      Store(wentRows_.data() + out + x, before & inside & ~now);
      Store(shape_.data() + at + x, (held & ~inside) | (raw & inside));
    }
    for (; x < columns; ++x) {
      const bool now = mask.mask[at + x] != 0;
      const bool before = shape_[at + x] != 0;
      cameRows_[out + x] = now && !before;
      wentRows_[out + x] = before && !now;
      shape_[at + x] = mask.mask[at + x];
    }
  }
  AppendBands(cameRows_.data(), right - left, bottom - top, left, top, shown_);
  AppendBands(wentRows_.data(), right - left, bottom - top, left, top, hidden_);
  return false;
}

std::vector<XRectangle> ShapeRows::Bands() const {
  std::vector<XRectangle> bands;
  AppendBands(shape_.data(), width_, height_, 0, 0, bands);
  return bands;
}

}  // namespace backend
