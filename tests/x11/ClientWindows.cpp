#include "tests/x11/ClientWindows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace x11test {
namespace {

// Tests kill the server under the test's connections; that must not end
// the test process, and Xlib's default report would.
int QuietIOError(Display*) { return 0; }
void KeepGoing(Display*, void*) {}

// Windows come and go while the tree is walked.
int IgnoreError(Display*, XErrorEvent*) { return 0; }

std::string Title(Display* display, Window window) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long remaining = 0;
  unsigned char* data = nullptr;
  std::string title;
  if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False), 0, 1024, False,
                         AnyPropertyType, &type, &format, &count, &remaining, &data) == Success &&
      format == 8)
    title.assign(reinterpret_cast<char*>(data), count);
  if (data != nullptr) XFree(data);
  return title;
}

bool Mapped(Display* display, Window window) {
  XWindowAttributes attributes{};
  return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

}  // namespace

ClientWindows::ClientWindows(const std::string& displayName) : display_(XOpenDisplay(displayName.c_str())) {
  if (display_ == nullptr) return;
  XSetIOErrorHandler(QuietIOError);
  XSetIOErrorExitHandler(display_, KeepGoing, nullptr);
  XSetErrorHandler(IgnoreError);
}

ClientWindows::~ClientWindows() {
  if (display_ != nullptr) XCloseDisplay(display_);
}

std::vector<ClientWindows::Handle> ClientWindows::Viewable(const std::string& title) {
  // Clients are children of the root without a manager and grandchildren
  // (inside a frame) with one.
  std::vector<Handle> found;
  std::vector<Window> level{DefaultRootWindow(display_)};
  for (int depth = 0; depth < 2; ++depth) {
    std::vector<Window> next;
    for (const Window parent : level) {
      Window root = None;
      Window parentOfParent = None;
      Window* children = nullptr;
      unsigned count = 0;
      if (!XQueryTree(display_, parent, &root, &parentOfParent, &children, &count)) continue;
      for (unsigned i = 0; i < count; ++i) {
        if (Title(display_, children[i]) == title && Mapped(display_, children[i]))
          found.push_back(children[i]);
        next.push_back(children[i]);
      }
      if (children != nullptr) XFree(children);
    }
    level = std::move(next);
  }
  return found;
}

ClientWindows::Handle ClientWindows::Focus() {
  Window focus = None;
  int revertTo = 0;
  XGetInputFocus(display_, &focus, &revertTo);
  return focus;
}

void ClientWindows::RequestActivation(Handle window) {
  constexpr long kFromPager = 2;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display_, "_NET_ACTIVE_WINDOW", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = kFromPager;
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display_, DefaultRootWindow(display_), False, SubstructureRedirectMask | SubstructureNotifyMask,
             &event);
  XSync(display_, False);
}

}  // namespace x11test
