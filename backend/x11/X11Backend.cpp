// The connection's life: opening, the application leader window, the shared
// drawing state, and closing.
#include "backend/x11/X11Backend.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "backend/x11/FinalExchange.h"
#include "backend/x11/OpenX11Backend.h"
#include "backend/x11/PixelConversion.h"
#include "backend/x11/WindowProperties.h"
#include "os/ProgramTitle.h"

namespace backend {
namespace {

constexpr int kDefaultDpi = 96;
constexpr std::chrono::milliseconds kFinalExchangeLimit{1000};

}  // namespace

std::unique_ptr<Backend> OpenX11Backend() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    const char* name = XDisplayName(nullptr);
    if (name == nullptr || *name == '\0')
      std::fprintf(stderr, "%s: cannot open display \"\" (DISPLAY is not set)\n", os::ProgramTitle().c_str());
    else
      std::fprintf(stderr, "%s: cannot open display \"%s\"\n", os::ProgramTitle().c_str(), name);
    return nullptr;
  }
  return std::make_unique<X11Backend>(display);
}

X11Backend::X11Backend(Display* display)
    : display_(display),
      screen_(DefaultScreen(display)),
      root_(RootWindow(display, screen_)),
      health_(std::make_unique<ConnectionHealth>()) {
  WatchConnection(display_, health_.get());
  atoms_ = Atoms::Intern(display_);
  int shapeEventBase = 0;
  int shapeErrorBase = 0;
  hasShape_ = XShapeQueryExtension(display_, &shapeEventBase, &shapeErrorBase);
  // Compositors that do not clip a window by its shape blend it by its
  // alpha, so the windows get an alpha channel where one runs and the screen
  // has one. Without a compositor the shape alone is right, and a window with
  // alpha would cost the server a pixmap of its own (bench/README.md, "A
  // window with alpha").
  if (Visual* argb = CompositorRuns() ? FindArgbVisual(display_, screen_) : nullptr; argb != nullptr) {
    visual_ = argb;
    depth_ = 32;
    colormap_ = XCreateColormap(display_, root_, visual_, AllocNone);
    directPixels_ = true;
  } else {
    visual_ = DefaultVisual(display_, screen_);
    depth_ = DefaultDepth(display_, screen_);
    directPixels_ = TakesRgbPixelsDirectly(display_, screen_);
  }
  Bool supported = False;
  detectableRepeat_ = XkbSetDetectableAutoRepeat(display_, True, &supported) && supported;
  // A copy from a pixmap always finds its pixels; without this each would
  // still be answered with a NoExpose event, a wake-up for nothing.
  XGCValues values{};
  values.graphics_exposures = False;
  // A GC draws only on drawables of the depth it was made for: the windows'.
  const Pixmap sample = XCreatePixmap(display_, root_, 1, 1, static_cast<unsigned>(depth_));
  gc_ = XCreateGC(display_, sample, GCGraphicsExposures, &values);
  XFreePixmap(display_, sample);
  XrmInitialize();
  // Window managers group all of the program's windows (and its taskbar
  // entry) by this never-mapped leader.
  leader_ = XCreateSimpleWindow(display_, root_, 0, 0, 1, 1, 0, 0, 0);
  SetCommonProperties(display_, leader_, atoms_, leader_);
}

bool X11Backend::CompositorRuns() const {
  // A compositing manager owns this selection while it runs (EWMH).
  const std::string name = "_NET_WM_CM_S" + std::to_string(screen_);
  return XGetSelectionOwner(display_, XInternAtom(display_, name.c_str(), False)) != None;
}

X11Backend::~X11Backend() {
  if (Usable())
    for (const auto& [id, record] : windows_) XDestroyWindow(display_, record.handle);
  // The GC's memory is ours even when the server is gone; Xlib drops the
  // request itself once the connection has failed.
  XFreeGC(display_, gc_);
  // The program may be ending because the user or the session asks it to,
  // while the server does not answer; it must end all the same. The leader
  // goes with the connection.
  if (Usable())
    CloseDisplayWithin(display_, leader_, atoms_.finalExchange, kFinalExchangeLimit);
  else
    XCloseDisplay(display_);
  UnwatchConnection(display_);
}

int X11Backend::ScreenDpi() const {
  if (!Usable()) return kDefaultDpi;
  const char* resources = XResourceManagerString(display_);
  if (resources == nullptr) return kDefaultDpi;
  int dpi = kDefaultDpi;
  XrmDatabase database = XrmGetStringDatabase(resources);
  char* type = nullptr;
  XrmValue value{};
  if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr != nullptr) {
    const double parsed = std::strtod(value.addr, nullptr);
    // Desktops write fractional values such as 96.0 or 120.5.
    if (parsed >= 1.0 && parsed <= 10000.0) dpi = static_cast<int>(std::lround(parsed));
  }
  XrmDestroyDatabase(database);
  return dpi;
}

X11Backend::WindowRecord* X11Backend::Find(WindowId window) { return FindRecord(windows_, window); }

WindowId X11Backend::IdOf(Window handle) const { return IdOfHandle(windows_, handle); }

void X11Backend::GrabPointer(WindowId window) {
  WindowRecord* record = Usable() ? Find(window) : nullptr;
  if (record == nullptr) return;
  // Crossing events tell when the server ends the grab by itself.
  XGrabPointer(display_, record->handle, False,
               ButtonPressMask | ButtonReleaseMask | PointerMotionMask | EnterWindowMask | LeaveWindowMask,
               GrabModeAsync, GrabModeAsync, None, None, CurrentTime);
  grabbed_ = window;
  EndManagerMove();
}

void X11Backend::UngrabPointer() {
  grabbed_ = 0;
  EndManagerMove();
  if (Usable()) XUngrabPointer(display_, CurrentTime);
}

void X11Backend::GrabEnded(WindowId window) {
  if (grabbed_ != window) return;
  grabbed_ = 0;
  // The server ends a grab only when its window stops being viewable
  // (hidden, minimised): the pointer is taken away, and the press or drag in
  // progress ends with it. Otherwise a drag would outlive being minimised,
  // its release gone elsewhere, and follow the bare pointer afterwards.
  Queue(Event::Type::CancelMode, window);
  Queue(Event::Type::CaptureLost, window);
}

}  // namespace backend
