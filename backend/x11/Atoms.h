// The atoms the backend speaks, interned in one round trip at start.
#pragma once

#include "backend/x11/XHeaders.h"

namespace backend {

struct Atoms {
  Atom wmProtocols = None;
  Atom wmDeleteWindow = None;
  Atom wmState = None;
  Atom wmClientLeader = None;
  Atom motifWmHints = None;
  Atom utf8String = None;
  Atom netWmName = None;
  Atom netWmIcon = None;
  Atom netWmPid = None;
  Atom netWmWindowType = None;
  Atom netWmWindowTypeNormal = None;
  Atom netWmWindowTypeDialog = None;
  Atom netWmState = None;
  Atom netWmStateMaximizedVert = None;
  Atom netWmStateMaximizedHorz = None;
  Atom netActiveWindow = None;
  Atom netSupportingWmCheck = None;
  Atom netSupported = None;
  Atom netWmMoveResize = None;
  Atom finalExchange = None;  // our own: the property the last round trip changes

  static Atoms Intern(Display* display);
};

}  // namespace backend
