// Xlib's default reactions to trouble end the process: a protocol error (say,
// a window that vanished between two requests) prints and exits, and a lost
// connection exits. A clock must outlive both, so errors are only counted and
// a lost connection is only marked; the loop then reports it.
#pragma once

#include "backend/x11/XHeaders.h"

namespace backend {

struct ConnectionHealth {
  unsigned long errorCount = 0;
  bool lost = false;
};

// Sends the connection's errors to `health`, which must stay at its address
// until UnwatchConnection.
void WatchConnection(Display* display, ConnectionHealth* health);
void UnwatchConnection(Display* display);

}  // namespace backend
