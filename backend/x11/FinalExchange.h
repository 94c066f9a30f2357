// Closing a connection ends with a round trip: Xlib waits until the server
// has taken every request. A server that does not answer (stopped, hung or
// too busy) would hold a program that is told to end for ever, so the round
// trip gets a deadline.
#pragma once

#include <chrono>

#include "backend/x11/XHeaders.h"

namespace backend {

// Closes the display, waiting at most `limit` for the server to take what
// was sent; past that the connection is closed without it. `window` is one
// of ours that is still alive, `property` any atom: the server's answer is
// the notification of a change to that property of that window.
void CloseDisplayWithin(Display* display, Window window, Atom property, std::chrono::milliseconds limit);

}  // namespace backend
