// The library's pixels are 0x00RRGGBB words. Nearly every X server today has
// a 24-bit TrueColor default visual stored in 32-bit words with exactly that
// layout, so the buffer goes to the server as it is; other visuals get a
// converted copy of each presented rectangle.
#pragma once

#include "backend/Backend.h"
#include "backend/x11/XHeaders.h"

namespace backend {

bool TakesRgbPixelsDirectly(Display* display, int screen);

// A 32-bit TrueColor visual whose words are 0xAARRGGBB, which compositing
// desktops blend windows by; nullptr where the screen has none.
Visual* FindArgbVisual(Display* display, int screen);

// One rectangle of the buffer in the screen's own pixel format; free it with
// XDestroyImage.
XImage* ConvertedImage(Display* display, int screen, const PixelView& pixels, const Rect& area);

}  // namespace backend
