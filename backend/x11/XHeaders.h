// The one place the X headers come in. Xlib defines the protocol event code
// `Expose` as a macro, which would rewrite `backend::Event::Type::Expose`, so
// the macro is removed; the backend selects no exposures anyway.
#pragma once

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xresource.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>

#undef Expose
