#include "backend/x11/ConnectionHealth.h"

#include <map>

namespace backend {
namespace {

// Xlib's error handler is process-wide and only names the display, so the
// handler finds the connection's record here.
std::map<Display*, ConnectionHealth*>& WatchedConnections() {
  static std::map<Display*, ConnectionHealth*> watched;
  return watched;
}

int RecordError(Display* display, XErrorEvent*) {
  const auto found = WatchedConnections().find(display);
  if (found != WatchedConnections().end()) ++found->second->errorCount;
  return 0;
}

// Xlib's own handler would print a fatal-sounding message; the loop reports
// the loss instead and the program decides what to say.
int IgnoreIoError(Display*) { return 0; }

// Returning (instead of exiting) leaves the connection marked broken: Xlib
// then turns further requests on it into no-ops.
void MarkLost(Display*, void* health) { static_cast<ConnectionHealth*>(health)->lost = true; }

}  // namespace

void WatchConnection(Display* display, ConnectionHealth* health) {
  WatchedConnections()[display] = health;
  XSetErrorHandler(RecordError);
  XSetIOErrorHandler(IgnoreIoError);
  XSetIOErrorExitHandler(display, MarkLost, health);
}

void UnwatchConnection(Display* display) { WatchedConnections().erase(display); }

}  // namespace backend
