#include "backend/x11/WindowProperties.h"

#include <unistd.h>

#include <cerrno>
#include <vector>

#include "base/Utf8.h"

namespace backend {
namespace {

// WM_NAME is read as Latin-1; a title that Latin-1 cannot hold keeps its
// UTF-8 bytes under the UTF8_STRING type, which such managers mostly show.
std::optional<std::string> Utf8ToLatin1(const std::string& text) {
  std::string latin1;
  for (std::size_t at = 0; at < text.size();) {
    // Damaged bytes decode as U+FFFD, which Latin-1 cannot hold either.
    const char32_t codePoint = base::NextCodePoint(text, at);
    if (codePoint > 0xFF) return std::nullopt;
    latin1 += static_cast<char>(codePoint);
  }
  return latin1;
}

void SetBytes(Display* display, Window window, Atom property, Atom type, const std::string& bytes) {
  XChangeProperty(display, window, property, type, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
}

void SetCardinals(Display* display, Window window, Atom property, Atom type,
                  const std::vector<long>& values) {
  // Format-32 properties travel as longs in Xlib, whatever their width.
  XChangeProperty(display, window, property, type, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(values.data()), static_cast<int>(values.size()));
}

std::string ProgramName() {
  const std::string name = program_invocation_short_name;
  return name.empty() ? std::string("clock") : name;
}

}  // namespace

void SetCommonProperties(Display* display, Window window, const Atoms& atoms, Window leader) {
  std::string instance = ProgramName();
  std::string className = instance;
  if (className[0] >= 'a' && className[0] <= 'z') className[0] = static_cast<char>(className[0] - 'a' + 'A');
  XClassHint classHint{instance.data(), className.data()};
  XSetClassHint(display, window, &classHint);

  SetCardinals(display, window, atoms.wmClientLeader, XA_WINDOW, {static_cast<long>(leader)});

  char host[256] = {};
  if (gethostname(host, sizeof host - 1) == 0) {
    SetBytes(display, window, XA_WM_CLIENT_MACHINE, XA_STRING, host);
    SetCardinals(display, window, atoms.netWmPid, XA_CARDINAL, {static_cast<long>(getpid())});
  }
}

void SetTitleProperties(Display* display, Window window, const Atoms& atoms, const std::string& title) {
  if (const auto latin1 = Utf8ToLatin1(title))
    SetBytes(display, window, XA_WM_NAME, XA_STRING, *latin1);
  else
    SetBytes(display, window, XA_WM_NAME, atoms.utf8String, title);
  SetBytes(display, window, atoms.netWmName, atoms.utf8String, title);
}

void SetPlacementHints(Display* display, Window window, const Rect& bounds, bool resizable) {
  XSizeHints hints{};
  // Without the position flags openbox places a new window where it sees fit.
  hints.flags = USPosition | PPosition | USSize | PSize | PWinGravity;
  hints.x = bounds.x;
  hints.y = bounds.y;
  hints.width = bounds.width;
  hints.height = bounds.height;
  // Static gravity makes a position mean the client area's own top-left
  // corner, with or without a frame, so what the program asks for is what
  // it later reads back.
  hints.win_gravity = StaticGravity;
  if (!resizable) {
    // Managers that do not read the Motif functions know a window of one
    // size by its smallest and largest sizes being the same.
    hints.flags |= PMinSize | PMaxSize;
    hints.min_width = hints.max_width = bounds.width;
    hints.min_height = hints.max_height = bounds.height;
  }
  XSetWMNormalHints(display, window, &hints);
}

void SetMotifHints(Display* display, Window window, const Atoms& atoms, long functions, bool decorated) {
  constexpr long kFunctionsFlag = 1L << 0;
  constexpr long kDecorationsFlag = 1L << 1;
  // Without the decorations flag the manager draws its usual frame.
  const long flags = kFunctionsFlag | (decorated ? 0 : kDecorationsFlag);
  // flags, functions, decorations, input mode, status
  SetCardinals(display, window, atoms.motifWmHints, atoms.motifWmHints, {flags, functions, 0, 0, 0});
}

void SetWindowType(Display* display, Window window, const Atoms& atoms, Atom type) {
  SetCardinals(display, window, atoms.netWmWindowType, XA_ATOM, {static_cast<long>(type)});
}

void SetIcon(Display* display, Window window, const Atoms& atoms, const Icon& icon) {
  const auto count = static_cast<std::size_t>(icon.width) * static_cast<std::size_t>(icon.height);
  if (icon.width <= 0 || icon.height <= 0 || icon.pixels.size() < count) return;
  std::vector<long> values;
  values.reserve(count + 2);
  values.push_back(icon.width);
  values.push_back(icon.height);
  for (std::size_t i = 0; i < count; ++i) values.push_back(static_cast<long>(icon.pixels[i]));
  SetCardinals(display, window, atoms.netWmIcon, XA_CARDINAL, values);
}

std::optional<long> ReadFirstLong(Display* display, Window window, Atom property, Atom type) {
  Atom actualType = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long remaining = 0;
  unsigned char* data = nullptr;
  std::optional<long> value;
  if (XGetWindowProperty(display, window, property, 0, 1, False, type, &actualType, &format, &count,
                         &remaining, &data) == Success &&
      actualType == type && format == 32 && count == 1)
    value = *reinterpret_cast<const long*>(data);
  if (data != nullptr) XFree(data);
  return value;
}

std::optional<std::string> ReadString(Display* display, Window window, Atom property, long maxBytes, Atom type) {
  Atom actualType = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long remaining = 0;
  unsigned char* data = nullptr;
  std::optional<std::string> value;
  // The length is asked in 32-bit units; whatever remains beyond it makes the value too long.
  if (XGetWindowProperty(display, window, property, 0, (maxBytes + 3) / 4, False, type, &actualType, &format,
                         &count, &remaining, &data) == Success &&
      actualType == type && format == 8 && remaining == 0 &&
      count <= static_cast<unsigned long>(maxBytes) && data != nullptr)
    value.emplace(reinterpret_cast<const char*>(data), count);
  if (data != nullptr) XFree(data);
  return value;
}

}  // namespace backend
