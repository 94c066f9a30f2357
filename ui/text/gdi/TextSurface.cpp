#include "ui/text/gdi/TextSurface.h"

#include <algorithm>
#include <cstring>

#include "base/Exceptions.h"
#include "os/win32/PixelBitmap.h"

namespace text {

TextSurface& TextSurface::Shared() {
  static TextSurface surface;
  return surface;
}

TextSurface::TextSurface() : dc_(CreateCompatibleDC(nullptr)) {
  if (!dc_) throw Exception("Text cannot be drawn: Windows refused a drawing context for it.");
  original_ = GetCurrentObject(dc_.get(), OBJ_BITMAP);
  SetBkMode(dc_.get(), TRANSPARENT);
  SetTextColor(dc_.get(), RGB(255, 255, 255));
  // Every font of a line shares its baseline, whatever their ascents.
  SetTextAlign(dc_.get(), TA_LEFT | TA_BASELINE | TA_NOUPDATECP);
}

TextSurface::~TextSurface() { SelectObject(dc_.get(), original_); }

void TextSurface::Prepare(int width, int height) {
  if (width > width_ || height > height_) {
    // Rounded up, so that a line a little longer than the last reuses it.
    const int newWidth = std::max(width_, (width + 63) / 64 * 64);
    const int newHeight = std::max(height_, (height + 15) / 16 * 16);
    std::uint32_t* pixels = nullptr;
    BitmapHandle bitmap(os::CreatePixelBitmap(dc_.get(), newWidth, newHeight, pixels));
    if (!bitmap) {
      throw Exception("Text cannot be drawn: Windows refused a " + std::to_string(newWidth) + " by " +
                      std::to_string(newHeight) + " pixel bitmap for it.");
    }
    SelectObject(dc_.get(), bitmap.get());
    bitmap_ = std::move(bitmap);
    pixels_ = pixels;
    width_ = newWidth;
    height_ = newHeight;
  }
  // GDI may still hold drawing for the bitmap in its batch.
  GdiFlush();
  for (int y = 0; y < height; ++y) {
    std::memset(pixels_ + static_cast<std::size_t>(y) * width_, 0, static_cast<std::size_t>(width) * 4);
  }
}

}  // namespace text
