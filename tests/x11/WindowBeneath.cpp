#include "tests/x11/WindowBeneath.h"

#include <X11/Xlib.h>

namespace x11test {

WindowBeneath::WindowBeneath(const std::string& displayName, Point position, Point size, std::uint32_t colour,
                             Placement placement)
    : display_(XOpenDisplay(displayName.c_str())) {
  if (display_ == nullptr) return;
  XSetWindowAttributes attributes{};
  attributes.override_redirect = placement == Placement::Exact;
  attributes.background_pixel = colour;
  attributes.event_mask = ButtonPressMask;
  window_ =
      XCreateWindow(display_, DefaultRootWindow(display_), position.x, position.y,
                    static_cast<unsigned>(size.x), static_cast<unsigned>(size.y), 0, CopyFromParent,
                    InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel | CWEventMask, &attributes);
  XMapWindow(display_, window_);
  XLowerWindow(display_, window_);
  XSync(display_, False);
}

WindowBeneath::~WindowBeneath() {
  if (display_ != nullptr) XCloseDisplay(display_);
}

int WindowBeneath::Presses() {
  XSync(display_, False);
  int presses = 0;
  XEvent event;
  while (XCheckWindowEvent(display_, window_, ButtonPressMask, &event)) ++presses;
  return presses;
}

void WindowBeneath::TakeFocus() {
  XSetInputFocus(display_, window_, RevertToPointerRoot, CurrentTime);
  XSync(display_, False);
}

}  // namespace x11test
