#include "backend/x11/PixelConversion.h"

#include <bit>
#include <cstdlib>

namespace backend {
namespace {

int BitsPerPixelOfDepth(Display* display, int depth) {
  int count = 0;
  XPixmapFormatValues* formats = XListPixmapFormats(display, &count);
  int bits = 0;
  for (int i = 0; i < count; ++i)
    if (formats[i].depth == depth) bits = formats[i].bits_per_pixel;
  if (formats != nullptr) XFree(formats);
  return bits;
}

// Scales an 8-bit channel into the bits a visual's mask gives it.
unsigned long Channel(std::uint32_t value8, unsigned long mask) {
  if (mask == 0) return 0;
  const int shift = std::countr_zero(mask);
  const unsigned long maximum = mask >> shift;
  return ((value8 * maximum + 127) / 255) << shift;
}

unsigned long ScreenPixel(Display* display, int screen, std::uint32_t rgb) {
  const Visual* visual = DefaultVisual(display, screen);
  const std::uint32_t red = (rgb >> 16) & 0xff;
  const std::uint32_t green = (rgb >> 8) & 0xff;
  const std::uint32_t blue = rgb & 0xff;
  if (visual->c_class == TrueColor || visual->c_class == DirectColor)
    return Channel(red, visual->red_mask) | Channel(green, visual->green_mask) |
           Channel(blue, visual->blue_mask);
  // Colormapped screens get black and white by brightness rather than a
  // colour allocation per pixel.
  const std::uint32_t luminance = (red * 299 + green * 587 + blue * 114) / 1000;
  return luminance >= 128 ? WhitePixel(display, screen) : BlackPixel(display, screen);
}

}  // namespace

bool TakesRgbPixelsDirectly(Display* display, int screen) {
  const Visual* visual = DefaultVisual(display, screen);
  const int depth = DefaultDepth(display, screen);
  return visual->c_class == TrueColor && visual->red_mask == 0xff0000 && visual->green_mask == 0xff00 &&
         visual->blue_mask == 0xff && (depth == 24 || depth == 32) &&
         BitsPerPixelOfDepth(display, depth) == 32;
}

Visual* FindArgbVisual(Display* display, int screen) {
  if (BitsPerPixelOfDepth(display, 32) != 32) return nullptr;
  XVisualInfo wanted{};
  wanted.screen = screen;
  wanted.depth = 32;
  wanted.c_class = TrueColor;
  int count = 0;
  XVisualInfo* found =
      XGetVisualInfo(display, VisualScreenMask | VisualDepthMask | VisualClassMask, &wanted, &count);
  Visual* visual = nullptr;
  for (int i = 0; i < count && visual == nullptr; ++i)
    if (found[i].red_mask == 0xff0000 && found[i].green_mask == 0xff00 && found[i].blue_mask == 0xff)
      visual = found[i].visual;
  if (found != nullptr) XFree(found);
  return visual;
}

XImage* ConvertedImage(Display* display, int screen, const PixelView& pixels, const Rect& area) {
  XImage* image = XCreateImage(display, DefaultVisual(display, screen),
                               static_cast<unsigned>(DefaultDepth(display, screen)), ZPixmap, 0, nullptr,
                               static_cast<unsigned>(area.width), static_cast<unsigned>(area.height), 32, 0);
  if (image == nullptr) return nullptr;
  image->data = static_cast<char*>(
      std::malloc(static_cast<std::size_t>(image->bytes_per_line) * static_cast<std::size_t>(area.height)));
  if (image->data == nullptr) {
    XDestroyImage(image);
    return nullptr;
  }
  for (int y = 0; y < area.height; ++y) {
    const std::uint32_t* row =
        pixels.pixels + static_cast<std::size_t>(area.y + y) * static_cast<std::size_t>(pixels.stride) +
        area.x;
    for (int x = 0; x < area.width; ++x) XPutPixel(image, x, y, ScreenPixel(display, screen, row[x]));
  }
  return image;
}

}  // namespace backend
