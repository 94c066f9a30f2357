// Loaded ahead of Xlib into a program under test, this makes the server look
// as if it could not report a held key's repeats as presses alone: the
// program then sees them as X's core protocol sends them, a release and a
// press each.
#include <X11/XKBlib.h>

extern "C" Bool XkbSetDetectableAutoRepeat(Display*, Bool, Bool* supported) {
  if (supported != nullptr) *supported = False;
  return False;
}
