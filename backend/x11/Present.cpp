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

// Xlib packs the rows of a rectangle narrower than the buffer into its
// output buffer when they fit there (16 KiB), and otherwise into a scratch
// buffer that it keeps for as long as the display is open. Bands of rows
// that fit keep that buffer from growing to the size of the largest exposure.
constexpr int kBandBytes = 8192;

}  // namespace

void X11Backend::Put(Drawable target, XImage* whole, const PixelView& pixels, const Rect& area, int x,
                     int y) {
  const auto width = static_cast<unsigned>(area.width);
  const auto height = static_cast<unsigned>(area.height);
  if (whole != nullptr) {
    XPutImage(display_, target, gc_, whole, area.x, area.y, x, y, width, height);
  } else if (XImage* converted = ConvertedImage(display_, screen_, pixels, area)) {
    XPutImage(display_, target, gc_, converted, 0, 0, x, y, width, height);
    XDestroyImage(converted);
  }
}

// The pixmaps stay until the connection closes, which frees them with
// everything else of ours.
void X11Backend::PresentPatch(Window window, XImage* whole, const PixelView& pixels, const Rect& area) {
  const auto width = static_cast<unsigned>(area.width);
  const auto height = static_cast<unsigned>(area.height);
  Pixmap pixmap = patches_.Find(pixels, area);
  if (pixmap == None) {
    pixmap = XCreatePixmap(display_, window, width, height,
                           static_cast<unsigned>(DefaultDepth(display_, screen_)));
    Put(pixmap, whole, pixels, area, 0, 0);
    if (const Pixmap evicted = patches_.Add(pixels, area, pixmap); evicted != None)
      XFreePixmap(display_, evicted);
  }
  XCopyArea(display_, pixmap, window, gc_, 0, 0, width, height, area.x, area.y);
}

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
    if (PatchCache::Fits(clipped)) {
      PresentPatch(record->handle, whole, pixels, clipped);
      continue;
    }
    const int bandRows = std::max(1, kBandBytes / (clipped.width * 4));
    for (int top = clipped.y; top < clipped.y + clipped.height; top += bandRows) {
      const Rect band{clipped.x, top, clipped.width, std::min(bandRows, clipped.y + clipped.height - top)};
      Put(record->handle, whole, pixels, band, band.x, band.y);
    }
  }
  if (whole != nullptr) {
    whole->data = nullptr;
    XDestroyImage(whole);
  }
}

}  // namespace backend
