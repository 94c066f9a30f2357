#include "base/PixelBuffer.h"

#include <algorithm>
#include <cstring>

namespace base {

namespace {

// Where two rows that differ somewhere first and last differ, found a block
// at a time by the C library's compare: a tick changes a digit or two of a
// row of several.
constexpr std::size_t kBlock = 16;

std::size_t FirstDifference(const TColor* a, const TColor* b, std::size_t length) {
  std::size_t at = 0;
  while (length - at > kBlock && std::memcmp(a + at, b + at, kBlock * sizeof(TColor)) == 0) at += kBlock;
  while (a[at] == b[at]) ++at;
  return at;
}

std::size_t EndOfDifference(const TColor* a, const TColor* b, std::size_t length) {
  std::size_t end = length;
  while (end > kBlock && std::memcmp(a + end - kBlock, b + end - kBlock, kBlock * sizeof(TColor)) == 0)
    end -= kBlock;
  while (a[end - 1] == b[end - 1]) --end;
  return end;
}

}  // namespace

PixelBuffer::PixelBuffer(int width, int height, TColor fill)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, fill) {}

void PixelBuffer::FillRect(const TRect& rect, TColor color) {
  const TRect clipped = rect.Intersect(Bounds());
  if (clipped.IsEmpty()) return;
  // One row is filled and then copied to the others: the C library's copy
  // moves many pixels a step.
  const auto width = static_cast<std::size_t>(clipped.Width());
  std::uint32_t* first = pixels_.data() + Index(clipped.Left, clipped.Top);
  std::fill_n(first, width, color);
  for (int y = clipped.Top + 1; y < clipped.Bottom; ++y)
    std::copy_n(first, width, pixels_.data() + Index(clipped.Left, y));
}

void PixelBuffer::Resize(int width, int height, TColor fill) {
  if (width == width_ && height == height_) return;
  PixelBuffer resized(width, height, fill);
  for (int y = 0; y < std::min(height, height_); ++y) {
    std::copy_n(pixels_.begin() + static_cast<std::ptrdiff_t>(Index(0, y)), std::min(width, width_),
                resized.pixels_.begin() + static_cast<std::ptrdiff_t>(resized.Index(0, y)));
  }
  *this = std::move(resized);
}

void PixelBuffer::CopyArea(const TRect& area, std::vector<TColor>& copy) const {
  copy.resize(static_cast<std::size_t>(area.Width()) * area.Height());
  auto out = copy.begin();
  for (int y = area.Top; y < area.Bottom; ++y) {
    out = std::copy_n(pixels_.begin() + static_cast<std::ptrdiff_t>(Index(area.Left, y)), area.Width(), out);
  }
}

TRect PixelBuffer::ChangedSince(const TRect& area, const std::vector<TColor>& copy) const {
  const auto width = static_cast<std::size_t>(area.Width());
  // Columns [left, right) of the area hold the differences found so far.
  // Once a row has differed, each later row is compared as the part between
  // them and the parts either side, so that pixel by pixel only a difference
  // that widens the rectangle is looked for.
  std::size_t left = width, right = 0;
  int top = area.Bottom, bottom = area.Top;
  const TColor* before = copy.data();
  for (int y = area.Top; y < area.Bottom; ++y, before += width) {
    const TColor* row = pixels_.data() + Index(area.Left, y);
    bool differs = false;
    if (left >= right) {
      if (std::equal(row, row + width, before)) continue;
      left = FirstDifference(row, before, width);
      right = EndOfDifference(row, before, width);
      differs = true;
    } else {
      if (!std::equal(row, row + left, before)) {
        left = FirstDifference(row, before, left);
        differs = true;
      }
      if (!std::equal(row + right, row + width, before + right)) {
        right += EndOfDifference(row + right, before + right, width - right);
        differs = true;
      }
      differs = differs || !std::equal(row + left, row + right, before + left);
    }
    if (!differs) continue;
    top = std::min(top, y);
    bottom = y + 1;
  }
  if (left >= right) return {};
  return {area.Left + static_cast<int>(left), top, area.Left + static_cast<int>(right), bottom};
}

}  // namespace base
