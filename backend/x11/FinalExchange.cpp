#include "backend/x11/FinalExchange.h"

#include <poll.h>
#include <sys/socket.h>

namespace backend {
namespace {

// A zero-length append changes nothing but is answered with a notification
// once the server has come to it, after every request sent before it.
bool ServerAnswers(Display* display, Window window, Atom property, std::chrono::milliseconds limit) {
  XSelectInput(display, window, PropertyChangeMask);
  XChangeProperty(display, window, property, XA_INTEGER, 8, PropModeAppend, nullptr, 0);
  const auto giveUp = std::chrono::steady_clock::now() + limit;
  for (;;) {
    XEvent event;
    // Reads what has arrived without waiting for more.
    if (XCheckTypedWindowEvent(display, window, PropertyNotify, &event)) return true;
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(giveUp - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    poll(&connection, 1, static_cast<int>(left.count()));
  }
}

}  // namespace

void CloseDisplayWithin(Display* display, Window window, Atom property, std::chrono::milliseconds limit) {
  // Without an answer, the end of reading makes Xlib's own round trip fail
  // at once, as when the server goes away: the connection's memory is still
  // freed, and the server drops our resources when it comes to the closed
  // connection.
  if (!ServerAnswers(display, window, property, limit)) shutdown(ConnectionNumber(display), SHUT_RD);
  XCloseDisplay(display);
}

}  // namespace backend
