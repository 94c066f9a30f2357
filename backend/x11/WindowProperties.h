// The properties that tell a window manager (and taskbars, pagers) what a
// window is: ICCCM for every manager, EWMH and Motif hints for modern ones.
#pragma once

#include <optional>
#include <string>

#include "backend/Backend.h"
#include "backend/x11/Atoms.h"
#include "backend/x11/XHeaders.h"

namespace backend {

// Program identity shared by all windows: WM_CLASS, the client leader, the
// machine and the process id (so a manager can kill a hung program).
void SetCommonProperties(Display* display, Window window, const Atoms& atoms, Window leader);
// WM_NAME for old managers and _NET_WM_NAME in UTF-8 for the rest.
void SetTitleProperties(Display* display, Window window, const Atoms& atoms, const std::string& title);
// Asks the manager to keep the position exactly as given, and the size too
// unless the window is `resizable`.
void SetPlacementHints(Display* display, Window window, const Rect& bounds, bool resizable);
// The Motif functions: what the manager may do with the window and offer in
// its menus.
enum MotifFunction : long {
  kMotifResize = 1L << 1,
  kMotifMove = 1L << 2,
  kMotifMinimize = 1L << 3,
  kMotifMaximize = 1L << 4,
  kMotifClose = 1L << 5,
};
// Sets the Motif functions, and asks for a window without title bar or
// border unless it is `decorated`.
void SetMotifHints(Display* display, Window window, const Atoms& atoms, long functions, bool decorated);
void SetWindowType(Display* display, Window window, const Atoms& atoms, Atom type);
void SetIcon(Display* display, Window window, const Atoms& atoms, const Icon& icon);
// The first 32-bit value of a property of the given type, if it is there.
std::optional<long> ReadFirstLong(Display* display, Window window, Atom property, Atom type);
// A STRING (or `type`: UTF8_STRING) property of at most `maxBytes`; nullopt
// when it is not there, of another type, or longer.
std::optional<std::string> ReadString(Display* display, Window window, Atom property, long maxBytes,
                                      Atom type = XA_STRING);

}  // namespace backend
