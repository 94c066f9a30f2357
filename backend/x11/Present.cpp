// Copying the library's composed pixels to a window, only where they changed.
// They go into the window's frame, a pixmap that is also the window's
// background, and the changed area is then cleared to it. The server thus
// repaints every exposure itself, even where the shape just grew, and never
// has to wake the program for one.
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

void X11Backend::Put(Drawable target, const PixelView& pixels, const Rect& area, int x, int y) {
  const auto width = static_cast<unsigned>(area.width);
  const auto height = static_cast<unsigned>(area.height);
  if (!directPixels_) {
    if (XImage* converted = ConvertedImage(display_, screen_, pixels, area)) {
      XPutImage(display_, target, gc_, converted, 0, 0, x, y, width, height);
      XDestroyImage(converted);
    }
    return;
  }
  // The image only describes the caller's buffer, on the stack, so that
  // sending pixels allocates nothing.
  XImage image{};
  image.width = pixels.width;
  image.height = pixels.height;
  image.format = ZPixmap;
  image.data = reinterpret_cast<char*>(const_cast<std::uint32_t*>(pixels.pixels));
  // The words are in this machine's byte order; Xlib swaps them when the
  // server's differs.
  image.byte_order = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
  image.bitmap_unit = 32;
  image.bitmap_bit_order = image.byte_order;
  image.bitmap_pad = 32;
  image.depth = DefaultDepth(display_, screen_);
  image.bytes_per_line = pixels.stride * 4;
  image.bits_per_pixel = 32;
  const Visual* visual = DefaultVisual(display_, screen_);
  image.red_mask = visual->red_mask;
  image.green_mask = visual->green_mask;
  image.blue_mask = visual->blue_mask;
  if (XInitImage(&image) == 0) return;
  XPutImage(display_, target, gc_, &image, area.x, area.y, x, y, width, height);
}

// The pixmaps stay until the connection closes, which frees them with
// everything else of ours.
void X11Backend::PresentPatch(Pixmap frame, const PixelView& pixels, const Rect& area) {
  const auto width = static_cast<unsigned>(area.width);
  const auto height = static_cast<unsigned>(area.height);
  Pixmap pixmap = patches_.Find(pixels, area);
  if (pixmap == None) {
    pixmap =
        XCreatePixmap(display_, frame, width, height, static_cast<unsigned>(DefaultDepth(display_, screen_)));
    Put(pixmap, pixels, area, 0, 0);
    if (const Pixmap evicted = patches_.Add(pixels, area, pixmap); evicted != None)
      XFreePixmap(display_, evicted);
  }
  XCopyArea(display_, pixmap, frame, gc_, 0, 0, width, height, area.x, area.y);
}

bool X11Backend::FitFrame(WindowRecord& record, const PixelView& pixels) {
  if (record.frame != None && record.frameWidth == pixels.width && record.frameHeight == pixels.height)
    return false;
  if (record.frame != None) XFreePixmap(display_, record.frame);
  record.frame = XCreatePixmap(display_, record.handle, static_cast<unsigned>(pixels.width),
                               static_cast<unsigned>(pixels.height),
                               static_cast<unsigned>(DefaultDepth(display_, screen_)));
  record.frameWidth = pixels.width;
  record.frameHeight = pixels.height;
  XSetWindowBackgroundPixmap(display_, record.handle, record.frame);
  return true;
}

void X11Backend::Present(WindowId window, const PixelView& pixels, std::span<const Rect> dirty) {
  WindowRecord* record = Usable() ? Find(window) : nullptr;
  // An unmapped window is exposed (and presented again) once it is on screen.
  if (record == nullptr || !record->viewable || pixels.pixels == nullptr || pixels.width <= 0 ||
      pixels.height <= 0)
    return;
  // A new frame holds nothing yet, so all of it is sent.
  const Rect all{0, 0, pixels.width, pixels.height};
  if (FitFrame(*record, pixels)) dirty = {&all, 1};

  // One clear shows all the changes: the server repaints their bounding box
  // from the frame, which costs it little and saves a request per area.
  int left = pixels.width, top = pixels.height, right = 0, bottom = 0;
  for (const Rect& area : dirty) {
    const Rect clipped = ClippedToBuffer(area, pixels);
    if (clipped.width == 0 || clipped.height == 0) continue;
    left = std::min(left, clipped.x);
    top = std::min(top, clipped.y);
    right = std::max(right, clipped.x + clipped.width);
    bottom = std::max(bottom, clipped.y + clipped.height);
    if (PatchCache::Fits(clipped)) {
      PresentPatch(record->frame, pixels, clipped);
      continue;
    }
    const int bandRows = std::max(1, kBandBytes / (clipped.width * 4));
    for (int row = clipped.y; row < clipped.y + clipped.height; row += bandRows) {
      const Rect band{clipped.x, row, clipped.width, std::min(bandRows, clipped.y + clipped.height - row)};
      Put(record->frame, pixels, band, band.x, band.y);
    }
  }
  if (right > left && bottom > top)
    XClearArea(display_, record->handle, left, top, static_cast<unsigned>(right - left),
               static_cast<unsigned>(bottom - top), False);
}

}  // namespace backend
