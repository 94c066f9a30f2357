#include "tests/x11/Inspector.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xcomposite.h>

#include <algorithm>
#include <thread>

namespace x11test {
namespace {

// Tests kill the server under this connection too; it must not end the
// test process, and Xlib's default report would only add noise.
int QuietIOError(Display*) { return 0; }
void KeepGoing(Display*, void*) {}

int IgnoreError(Display*, XErrorEvent*) { return 0; }

void SendToRoot(Display* display, Window window, Atom type, long mask, std::initializer_list<long> data) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = type;
  event.xclient.format = 32;
  int i = 0;
  for (const long value : data) event.xclient.data.l[i++] = value;
  XSendEvent(display, DefaultRootWindow(display), False, mask, &event);
  XSync(display, False);
}

}  // namespace

Inspector::Inspector(const std::string& displayName) : display_(XOpenDisplay(displayName.c_str())) {
  if (display_ == nullptr) return;
  XSetIOErrorHandler(QuietIOError);
  XSetIOErrorExitHandler(display_, KeepGoing, nullptr);
  XSetErrorHandler(IgnoreError);
}

Inspector::~Inspector() {
  if (display_ != nullptr) XCloseDisplay(display_);
}

Inspector::Handle Inspector::FindClient(const std::string& title) {
  const std::vector<Handle> found = Clients(title);
  return found.empty() ? 0 : found.front();
}

std::vector<Inspector::Handle> Inspector::ViewableClients(const std::string& title) {
  std::vector<Handle> found = Clients(title);
  std::erase_if(found, [&](Handle window) { return !Viewable(window); });
  return found;
}

std::vector<Inspector::Handle> Inspector::Clients(const std::string& title) {
  std::vector<Handle> found;
  std::vector<Window> level{DefaultRootWindow(display_)};
  for (int depth = 0; depth < 3; ++depth) {
    std::vector<Window> next;
    for (const Window parent : level) {
      Window root = None;
      Window parentOfParent = None;
      Window* children = nullptr;
      unsigned count = 0;
      if (!XQueryTree(display_, parent, &root, &parentOfParent, &children, &count)) continue;
      for (unsigned i = 0; i < count; ++i) {
        if (Text(children[i], "_NET_WM_NAME") == title) found.push_back(children[i]);
        next.push_back(children[i]);
      }
      if (children != nullptr) XFree(children);
    }
    level = std::move(next);
  }
  return found;
}

Inspector::Handle Inspector::Focus() {
  Window focus = None;
  int revertTo = 0;
  XGetInputFocus(display_, &focus, &revertTo);
  return focus;
}

std::optional<Point> Inspector::RootPosition(Handle window) {
  Point point;
  Window child = None;
  if (!XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &point.x, &point.y, &child))
    return std::nullopt;
  return point;
}

Point Inspector::Size(Handle window) {
  XWindowAttributes attributes{};
  XGetWindowAttributes(display_, window, &attributes);
  return {attributes.width, attributes.height};
}

bool Inspector::Viewable(Handle window) {
  XWindowAttributes attributes{};
  return XGetWindowAttributes(display_, window, &attributes) && attributes.map_state == IsViewable;
}

std::vector<long> Inspector::Longs(Handle window, const std::string& property) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long remaining = 0;
  unsigned char* data = nullptr;
  std::vector<long> values;
  if (XGetWindowProperty(display_, window, XInternAtom(display_, property.c_str(), False), 0, 1 << 20, False,
                         AnyPropertyType, &type, &format, &count, &remaining, &data) == Success &&
      format == 32)
    values.assign(reinterpret_cast<long*>(data), reinterpret_cast<long*>(data) + count);
  if (data != nullptr) XFree(data);
  return values;
}

std::string Inspector::Text(Handle window, const std::string& property) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long remaining = 0;
  unsigned char* data = nullptr;
  std::string text;
  if (XGetWindowProperty(display_, window, XInternAtom(display_, property.c_str(), False), 0, 1 << 16, False,
                         AnyPropertyType, &type, &format, &count, &remaining, &data) == Success &&
      format == 8)
    text.assign(reinterpret_cast<char*>(data), count);
  if (data != nullptr) XFree(data);
  return text;
}

std::string Inspector::AtomName(long atom) {
  char* name = XGetAtomName(display_, static_cast<Atom>(atom));
  std::string result = name != nullptr ? name : "";
  if (name != nullptr) XFree(name);
  return result;
}

bool Inspector::Offers(Handle window, const std::string& action) {
  const std::vector<long> actions = Longs(window, "_NET_WM_ALLOWED_ACTIONS");
  return std::any_of(actions.begin(), actions.end(),
                     [&](long atom) { return AtomName(atom) == "_NET_WM_ACTION_" + action; });
}

std::vector<std::string> Inspector::ClientListTitles() {
  std::vector<std::string> titles;
  for (const long client : Longs(DefaultRootWindow(display_), "_NET_CLIENT_LIST"))
    titles.push_back(Text(static_cast<Window>(client), "_NET_WM_NAME"));
  return titles;
}

std::uint32_t Inspector::ScreenPixel(int x, int y) {
  XImage* image = XGetImage(display_, DefaultRootWindow(display_), x, y, 1, 1, AllPlanes, ZPixmap);
  if (image == nullptr) return 0xff000000;
  const auto pixel = static_cast<std::uint32_t>(XGetPixel(image, 0, 0) & 0xffffff);
  XDestroyImage(image);
  return pixel;
}

std::vector<std::uint32_t> Inspector::ScreenArea(int x, int y, int width, int height) {
  XImage* image = XGetImage(display_, DefaultRootWindow(display_), x, y, static_cast<unsigned>(width),
                            static_cast<unsigned>(height), AllPlanes, ZPixmap);
  std::vector<std::uint32_t> pixels;
  if (image == nullptr) return pixels;
  pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int row = 0; row < height; ++row)
    for (int column = 0; column < width; ++column)
      pixels.push_back(static_cast<std::uint32_t>(XGetPixel(image, column, row) & 0xffffff));
  XDestroyImage(image);
  return pixels;
}

std::vector<std::uint32_t> Inspector::WindowPixels(Handle window) {
  const Point size = Size(window);
  // Reading the window itself would give only what its shape shows. The
  // compositor is given the pixmap of the top-level window that holds it
  // (a window manager's frame, when there is one).
  Window topLevel = window, parent = None;
  for (Window root = None, *children = nullptr; topLevel != None;) {
    unsigned count = 0;
    if (!XQueryTree(display_, topLevel, &root, &parent, &children, &count)) return {};
    if (children != nullptr) XFree(children);
    if (parent == root) break;
    topLevel = parent;
  }
  int x = 0, y = 0;
  Window child = None;
  XTranslateCoordinates(display_, window, topLevel, 0, 0, &x, &y, &child);
  const Pixmap own = XCompositeNameWindowPixmap(display_, topLevel);
  XSync(display_, False);
  XImage* image = XGetImage(display_, own, x, y, static_cast<unsigned>(size.x), static_cast<unsigned>(size.y),
                            AllPlanes, ZPixmap);
  XFreePixmap(display_, own);
  std::vector<std::uint32_t> pixels;
  if (image == nullptr) return pixels;
  pixels.reserve(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y));
  for (int row = 0; row < size.y; ++row)
    for (int column = 0; column < size.x; ++column)
      pixels.push_back(static_cast<std::uint32_t>(XGetPixel(image, column, row)));
  XDestroyImage(image);
  return pixels;
}

int Inspector::Depth(Handle window) {
  XWindowAttributes attributes{};
  return XGetWindowAttributes(display_, window, &attributes) != 0 ? attributes.depth : 0;
}

void Inspector::SetRootColour(std::uint32_t rgb) {
  const Window root = DefaultRootWindow(display_);
  XSetWindowBackground(display_, root, rgb);
  XClearWindow(display_, root);
  // A compositing manager paints the root from the picture a desktop
  // publishes as its background, not from the window's own background. The
  // picture lives as long as this connection.
  const Pixmap picture = XCreatePixmap(
      display_, root, 1, 1, static_cast<unsigned>(DefaultDepth(display_, DefaultScreen(display_))));
  GC gc = XCreateGC(display_, picture, 0, nullptr);
  XSetForeground(display_, gc, rgb);
  XFillRectangle(display_, picture, gc, 0, 0, 1, 1);
  XFreeGC(display_, gc);
  const long id = static_cast<long>(picture);
  for (const char* name : {"_XROOTPMAP_ID", "_XSETROOT_ID"})
    XChangeProperty(display_, root, XInternAtom(display_, name, False), XA_PIXMAP, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&id), 1);
  XSync(display_, False);
}

void Inspector::SetResources(const std::string& resources) {
  XChangeProperty(display_, DefaultRootWindow(display_), XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(resources.data()),
                  static_cast<int>(resources.size()));
  XSync(display_, False);
}

void Inspector::MovePointer(int x, int y) {
  XTestFakeMotionEvent(display_, DefaultScreen(display_), x, y, CurrentTime);
  XSync(display_, False);
}

void Inspector::Button(unsigned button, bool press) {
  XTestFakeButtonEvent(display_, button, press, CurrentTime);
  XSync(display_, False);
}

void Inspector::Drag(Point from, Point by, const Pace& pace) {
  MovePointer(from.x, from.y);
  Button(1, true);
  std::this_thread::sleep_for(pace.held);
  for (int step = 1; step <= pace.steps; ++step) {
    MovePointer(from.x + by.x * step / pace.steps, from.y + by.y * step / pace.steps);
    std::this_thread::sleep_for(pace.pause);
  }
  Button(1, false);
}

void Inspector::Key(const std::string& keysymName, bool press) {
  const KeyCode code = XKeysymToKeycode(display_, XStringToKeysym(keysymName.c_str()));
  XTestFakeKeyEvent(display_, code, press, CurrentTime);
  XSync(display_, False);
}

void Inspector::SetKeyRepeat(unsigned delayMs, unsigned intervalMs) {
  XAutoRepeatOn(display_);
  XkbSetAutoRepeatRate(display_, XkbUseCoreKbd, delayMs, intervalMs);
  XSync(display_, False);
}

void Inspector::SendDeleteRequest(Handle window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display_, window, False, NoEventMask, &event);
  XSync(display_, False);
}

void Inspector::RequestIconify(Handle window) {
  SendToRoot(display_, window, XInternAtom(display_, "WM_CHANGE_STATE", False),
             SubstructureRedirectMask | SubstructureNotifyMask, {IconicState});
}

void Inspector::RequestActivation(Handle window) {
  constexpr long kFromPager = 2;
  SendToRoot(display_, window, XInternAtom(display_, "_NET_ACTIVE_WINDOW", False),
             SubstructureRedirectMask | SubstructureNotifyMask, {kFromPager, CurrentTime});
}

void Inspector::RequestMove(Handle window, int x, int y) {
  constexpr long kGravityOfWindow = 0;
  constexpr long kXAndY = (1L << 8) | (1L << 9);
  constexpr long kFromPager = 2L << 12;
  SendToRoot(display_, window, XInternAtom(display_, "_NET_MOVERESIZE_WINDOW", False),
             SubstructureRedirectMask | SubstructureNotifyMask,
             {kGravityOfWindow | kXAndY | kFromPager, x, y});
}

void Inspector::Move(Handle window, int x, int y) {
  XMoveWindow(display_, window, x, y);
  XSync(display_, False);
}

}  // namespace x11test
