// The least that any X clock showing seconds does: once a second it wakes,
// reads the local time (looking at the time zone again, as the C library's
// localtime does), sends the pixels of a few digits to its window and
// flushes. It draws no text and has no toolkit, so what it costs a minute is
// the floor that the machine, its kernel and its X server set for every
// clock; bench/compare.sh measures it beside the real ones.
#include <X11/Xlib.h>
#include <poll.h>

#include <cstdint>
#include <ctime>
#include <vector>

int main() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return 1;
  const int screen = DefaultScreen(display);
  const Window window =
      XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, 225, 232, 0, 0, 0xffffff);
  XMapWindow(display, window);
  // The size of the clock's text: 60 by 22 pixels, four bytes each.
  constexpr int kWidth = 60, kHeight = 22;
  std::vector<std::uint32_t> pixels(kWidth * kHeight);
  XImage* image = XCreateImage(display, DefaultVisual(display, screen),
                               static_cast<unsigned>(DefaultDepth(display, screen)), ZPixmap, 0,
                               reinterpret_cast<char*>(pixels.data()), kWidth, kHeight, 32, kWidth * 4);
  for (;;) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    tzset();
    localtime_r(&now, &local);
    for (std::uint32_t& pixel : pixels) pixel = local.tm_sec % 2 ? 0xff0000 : 0xffffff;
    XPutImage(display, window, DefaultGC(display, screen), image, 0, 0, 48, 64, kWidth, kHeight);
    XFlush(display);
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    poll(&connection, 1, 1000);
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
    }
  }
}
