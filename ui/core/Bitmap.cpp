/*
 * Holds a picture as one block of pixels, filled and resized a row at a time.
 */
#include "ui/core/Bitmap.h"

#include <algorithm>

namespace core {

Bitmap::Bitmap(int width, int height, TColor fill)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, fill) {}

void Bitmap::FillRect(const TRect& rect, TColor color) {
  TRect clipped = rect.Intersect(Bounds());
  for (int y = clipped.Top; y < clipped.Bottom; ++y) {
    std::fill_n(pixels_.begin() + static_cast<std::ptrdiff_t>(Index(clipped.Left, y)), clipped.Width(),
                color);
  }
}

// Keeps the top-left part that both sizes share and gives new pixels the fill colour. Going from
// 4x3 to 6x2 copies two rows of four pixels; the two new columns show fill.
void Bitmap::Resize(int width, int height, TColor fill) {
  if (width == width_ && height == height_) return;
  Bitmap resized(width, height, fill);
  for (int y = 0; y < std::min(height, height_); ++y) {
    std::copy_n(pixels_.begin() + static_cast<std::ptrdiff_t>(Index(0, y)), std::min(width, width_),
                resized.pixels_.begin() + static_cast<std::ptrdiff_t>(resized.Index(0, y)));
  }
  *this = std::move(resized);
}

}  // namespace core
