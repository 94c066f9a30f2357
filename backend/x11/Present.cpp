// Presenting pixels: into the window's frame, then cleared onto the window.
#include <algorithm>
#include <bit>

#include "backend/PremultipliedPixels.h"
#include "backend/x11/PixelConversion.h"
#include "backend/x11/Presenter.h"

namespace backend {
namespace {

// Xlib packs the rows of a rectangle narrower than the buffer into its
// output buffer when they fit there (16 KiB), and otherwise into a scratch
// buffer that it keeps for as long as the display is open. Bands of rows
// that fit keep that buffer from growing to the size of the largest exposure.
constexpr int kBandBytes = 8192;

}  // namespace

Presenter::Presenter(Display* display, Window root, const WindowFormat& format, bool hasShape)
    : display_(display), format_(format), hasShape_(hasShape) {
  // A copy from a pixmap always finds its pixels; without this each would
  // still be answered with a NoExpose event, a wake-up for nothing.
  XGCValues values{};
  values.graphics_exposures = False;
  // A GC draws only on drawables of the depth it was made for: the windows'.
  const Pixmap sample = XCreatePixmap(display_, root, 1, 1, static_cast<unsigned>(format_.depth));
  gc_ = XCreateGC(display_, sample, GCGraphicsExposures, &values);
  XFreePixmap(display_, sample);
}

// The GC's memory is ours even when the server is gone; Xlib drops the
// request itself once the connection has failed.
Presenter::~Presenter() { XFreeGC(display_, gc_); }

void Presenter::Put(Drawable target, const PixelView& pixels, const Rect& area, int x, int y) {
  const auto width = static_cast<unsigned>(area.width);
  const auto height = static_cast<unsigned>(area.height);
  if (!format_.direct) {
    if (XImage* converted = ConvertedImage(display_, DefaultScreen(display_), pixels, area)) {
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
  image.depth = format_.depth;
  image.bytes_per_line = pixels.stride * 4;
  image.bits_per_pixel = 32;
  image.red_mask = format_.visual->red_mask;
  image.green_mask = format_.visual->green_mask;
  image.blue_mask = format_.visual->blue_mask;
  if (XInitImage(&image) == 0) return;
  XPutImage(display_, target, gc_, &image, area.x, area.y, x, y, width, height);
}

PixelView Presenter::InWindowFormat(const WindowPicture& picture, const PixelView& pixels, Rect& area) {
  if (!format_.alpha) return pixels;
  const std::size_t size = static_cast<std::size_t>(area.width) * static_cast<std::size_t>(area.height);
  if (premultiplied_.size() < size) premultiplied_.resize(size);
  for (int y = 0; y < area.height; ++y) {
    const std::size_t from = static_cast<std::size_t>(area.y + y) * static_cast<std::size_t>(pixels.stride);
    const std::uint8_t* mask = picture.shape.Row(area.y + y, pixels.width, pixels.height);
    PremultiplyRow(
        pixels.pixels + from + area.x, mask == nullptr ? nullptr : mask + area.x, picture.key, picture.ink, area.width,
        premultiplied_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(area.width));
  }
  area.x = area.y = 0;
  return {premultiplied_.data(), area.width, area.height, area.width};
}

// Pixmaps the cache lets go are freed at once; those it holds stay until the
// connection closes, which frees them with everything else of ours. The
// cache knows the pixels as the window takes them, alpha included.
void Presenter::PresentPatch(WindowPicture& picture, const PixelView& pixels, const Rect& area) {
  const auto width = static_cast<unsigned>(area.width);
  const auto height = static_cast<unsigned>(area.height);
  Rect source = area;
  const PixelView converted = InWindowFormat(picture, pixels, source);
  Pixmap pixmap = patches_.Find(converted, source);
  if (pixmap == None) {
    pixmap = XCreatePixmap(display_, picture.frame, width, height, static_cast<unsigned>(format_.depth));
    Put(pixmap, converted, source, 0, 0);
    if (const Pixmap evicted = patches_.Add(converted, source, pixmap); evicted != None)
      XFreePixmap(display_, evicted);
  }
  XCopyArea(display_, pixmap, picture.frame, gc_, 0, 0, width, height, area.x, area.y);
}

bool Presenter::FitFrame(Window handle, WindowPicture& picture, const PixelView& pixels) {
  if (picture.frame != None && picture.width == pixels.width && picture.height == pixels.height) return false;
  if (picture.frame != None) XFreePixmap(display_, picture.frame);
  picture.frame = XCreatePixmap(display_, handle, static_cast<unsigned>(pixels.width),
                                static_cast<unsigned>(pixels.height), static_cast<unsigned>(format_.depth));
  picture.width = pixels.width;
  picture.height = pixels.height;
  XSetWindowBackgroundPixmap(display_, handle, picture.frame);
  return true;
}

void Presenter::Forget(WindowPicture& picture) {
  if (picture.frame != None) XFreePixmap(display_, picture.frame);
  picture.frame = None;
}

// A window not on screen gets its frame all the same: the server paints the
// window from it when it is mapped.
void Presenter::Present(Window handle, WindowPicture& picture, bool viewable, const PixelView& pixels,
                        std::span<const Rect> dirty) {
  if (pixels.pixels == nullptr || pixels.width <= 0 || pixels.height <= 0) return;
  // A new frame holds nothing yet, so all of it is sent.
  const Rect all{0, 0, pixels.width, pixels.height};
  if (FitFrame(handle, picture, pixels)) dirty = {&all, 1};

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
      PresentPatch(picture, pixels, clipped);
      continue;
    }
    const int bandRows = std::max(1, kBandBytes / (clipped.width * 4));
    for (int row = clipped.y; row < clipped.y + clipped.height; row += bandRows) {
      const Rect band{clipped.x, row, clipped.width, std::min(bandRows, clipped.y + clipped.height - row)};
      Rect source = band;
      const PixelView converted = InWindowFormat(picture, pixels, source);
      Put(picture.frame, converted, source, band.x, band.y);
    }
  }
  if (!viewable) return;
  if (right > left && bottom > top)
    XClearArea(display_, handle, left, top, static_cast<unsigned>(right - left),
               static_cast<unsigned>(bottom - top), False);
  FinishShape(handle, picture);
}

}  // namespace backend
