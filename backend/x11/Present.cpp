// Copying the library's composed pixels to a window, only where they changed.
#include <algorithm>
#include <bit>

#include "backend/x11/PixelConversion.h"
#include "backend/x11/X11Backend.h"

namespace backend {
namespace {

Rect ClippedToBuffer(const Rect& area, const PixelView& pixels) {
  const int left = std::max(area.x, 0);
  const int top = std::max(area.y, 0);
  const int right = std::min(area.x + area.width, pixels.width);
  const int bottom = std::min(area.y + area.height, pixels.height);
  return {left, top, std::max(right - left, 0), std::max(bottom - top, 0)};
}

}  // namespace

void X11Backend::Present(WindowId window, const PixelView& pixels, std::span<const Rect> dirty) {
  const WindowRecord* record = Usable() ? Find(window) : nullptr;
  // An unmapped window keeps no pixels; it is exposed (and presented again)
  // once it is on screen.
  if (record == nullptr || !record->viewable || pixels.pixels == nullptr) return;

  XImage* whole = nullptr;
  if (directPixels_) {
    // The image only borrows the caller's buffer for the requests below.
    whole = XCreateImage(
        display_, DefaultVisual(display_, screen_), static_cast<unsigned>(DefaultDepth(display_, screen_)),
        ZPixmap, 0, reinterpret_cast<char*>(const_cast<std::uint32_t*>(pixels.pixels)),
        static_cast<unsigned>(pixels.width), static_cast<unsigned>(pixels.height), 32, pixels.stride * 4);
    if (whole == nullptr) return;
    // The words are in this machine's byte order; Xlib swaps them when the
    // server's differs.
    whole->byte_order = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
  }
  for (const Rect& area : dirty) {
    const Rect clipped = ClippedToBuffer(area, pixels);
    if (clipped.width == 0 || clipped.height == 0) continue;
    const auto width = static_cast<unsigned>(clipped.width);
    const auto height = static_cast<unsigned>(clipped.height);
    if (whole != nullptr) {
      XPutImage(display_, record->handle, gc_, whole, clipped.x, clipped.y, clipped.x, clipped.y, width,
                height);
    } else if (XImage* converted = ConvertedImage(display_, screen_, pixels, clipped)) {
      XPutImage(display_, record->handle, gc_, converted, 0, 0, clipped.x, clipped.y, width, height);
      XDestroyImage(converted);
    }
  }
  if (whole != nullptr) {
    whole->data = nullptr;
    XDestroyImage(whole);
  }
}

}  // namespace backend
