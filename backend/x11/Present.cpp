// Copying the library's composed pixels to a window, only where they changed.
// They go into the window's frame, a pixmap that is also the window's
// background, and the changed area is then cleared to it. The server thus
// repaints every exposure itself, even where the shape just grew, and never
// has to wake the program for one.
#include <algorithm>
#include <bit>

#include "backend/PremultipliedPixels.h"
#include "backend/x11/PixelConversion.h"
#include "backend/x11/X11Backend.h"

namespace backend {
namespace {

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
  image.depth = depth_;
  image.bytes_per_line = pixels.stride * 4;
  image.bits_per_pixel = 32;
  image.red_mask = visual_->red_mask;
  image.green_mask = visual_->green_mask;
  image.blue_mask = visual_->blue_mask;
  if (XInitImage(&image) == 0) return;
  XPutImage(display_, target, gc_, &image, area.x, area.y, x, y, width, height);
}

PixelView X11Backend::InWindowFormat(const WindowRecord& record, const PixelView& pixels, Rect& area) {
  if (colormap_ == None) return pixels;
  const std::size_t size = static_cast<std::size_t>(area.width) * static_cast<std::size_t>(area.height);
  if (premultiplied_.size() < size) premultiplied_.resize(size);
  for (int y = 0; y < area.height; ++y) {
    const std::size_t from = static_cast<std::size_t>(area.y + y) * static_cast<std::size_t>(pixels.stride);
    const std::uint8_t* shown = record.shape.Row(area.y + y, pixels.width, pixels.height);
    PremultiplyRow(
        pixels.pixels + from + area.x, shown == nullptr ? nullptr : shown + area.x, area.width,
        premultiplied_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(area.width));
  }
  area.x = area.y = 0;
  return {premultiplied_.data(), area.width, area.height, area.width};
}

// Pixmaps the cache lets go are freed at once; those it holds stay until the
// connection closes, which frees them with everything else of ours. The
// cache knows the pixels as the window takes them, alpha included.
void X11Backend::PresentPatch(WindowRecord& record, const PixelView& pixels, const Rect& area) {
  const auto width = static_cast<unsigned>(area.width);
  const auto height = static_cast<unsigned>(area.height);
  Rect source = area;
  const PixelView converted = InWindowFormat(record, pixels, source);
  Pixmap pixmap = patches_.Find(converted, source);
  if (pixmap == None) {
    pixmap = XCreatePixmap(display_, record.frame, width, height, static_cast<unsigned>(depth_));
    Put(pixmap, converted, source, 0, 0);
    if (const Pixmap evicted = patches_.Add(converted, source, pixmap); evicted != None)
      XFreePixmap(display_, evicted);
  }
  XCopyArea(display_, pixmap, record.frame, gc_, 0, 0, width, height, area.x, area.y);
}

bool X11Backend::FitFrame(WindowRecord& record, const PixelView& pixels) {
  if (record.frame != None && record.frameWidth == pixels.width && record.frameHeight == pixels.height)
    return false;
  if (record.frame != None) XFreePixmap(display_, record.frame);
  record.frame = XCreatePixmap(display_, record.handle, static_cast<unsigned>(pixels.width),
                               static_cast<unsigned>(pixels.height), static_cast<unsigned>(depth_));
  record.frameWidth = pixels.width;
  record.frameHeight = pixels.height;
  XSetWindowBackgroundPixmap(display_, record.handle, record.frame);
  return true;
}

void X11Backend::Present(WindowId window, const PixelView& pixels, std::span<const Rect> dirty) {
  WindowRecord* record = Usable() ? Find(window) : nullptr;
  // An unmapped window is exposed (and presented again) once it is on screen.
  if (record == nullptr || !record->wm.Viewable() || pixels.pixels == nullptr || pixels.width <= 0 ||
      pixels.height <= 0)
    return;
  // A new frame holds nothing yet, so all of it is sent.
  const Rect all{0, 0, pixels.width, pixels.height};
  if (FitFrame(*record, pixels)) dirty = {&all, 1};

  // One clear shows all the changes: the server repaints their bounding box
  // from the frame, which costs it little and saves a request per area.
  int left = pixels.width, top = pixels.height, right = 0, bottom = 0;
  for (const Rect& area : dirty) {
    const Rect clipped = area.Intersect({0, 0, pixels.width, pixels.height});
    if (clipped.width == 0 || clipped.height == 0) continue;
    left = std::min(left, clipped.x);
    top = std::min(top, clipped.y);
    right = std::max(right, clipped.x + clipped.width);
    bottom = std::max(bottom, clipped.y + clipped.height);
    if (PatchCache::Fits(clipped)) {
      PresentPatch(*record, pixels, clipped);
      continue;
    }
    const int bandRows = std::max(1, kBandBytes / (clipped.width * 4));
    for (int row = clipped.y; row < clipped.y + clipped.height; row += bandRows) {
      const Rect band{clipped.x, row, clipped.width, std::min(bandRows, clipped.y + clipped.height - row)};
      Rect source = band;
      const PixelView converted = InWindowFormat(*record, pixels, source);
      Put(record->frame, converted, source, band.x, band.y);
    }
  }
  if (right > left && bottom > top)
    XClearArea(display_, record->handle, left, top, static_cast<unsigned>(right - left),
               static_cast<unsigned>(bottom - top), False);
}

}  // namespace backend
