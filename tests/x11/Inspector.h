// A second connection to the test server that looks at our windows the way
// the window manager, a taskbar or the user sees them, and acts as the user
// through XTest. It keeps X headers out of the tests.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct _XDisplay;

namespace x11test {

struct Point {
  int x = 0, y = 0;
  bool operator==(const Point&) const = default;
};

class Inspector {
 public:
  using Handle = unsigned long;

  explicit Inspector(const std::string& displayName);
  ~Inspector();
  Inspector(const Inspector&) = delete;
  Inspector& operator=(const Inspector&) = delete;

  bool Connected() const { return display_ != nullptr; }

  // The client window whose _NET_WM_NAME is `title`, inside a frame or not; 0 if none.
  Handle FindClient(const std::string& title);
  // Every viewable client window of that title (a program's window and its
  // dialog share the application title).
  std::vector<Handle> ViewableClients(const std::string& title);
  Handle Focus();
  std::optional<Point> RootPosition(Handle window);
  Point Size(Handle window);
  bool Viewable(Handle window);
  std::vector<long> Longs(Handle window, const std::string& property);
  std::string Text(Handle window, const std::string& property);
  std::string AtomName(long atom);
  // Whether the window manager offers the action for the window: "MOVE",
  // "RESIZE", "MINIMIZE", ... (_NET_WM_ALLOWED_ACTIONS without the prefix).
  bool Offers(Handle window, const std::string& action);
  std::vector<std::string> ClientListTitles();
  std::uint32_t ScreenPixel(int x, int y);  // 0x00RRGGBB
  // The screen's pixels in an area, row after row; empty when it cannot be read.
  std::vector<std::uint32_t> ScreenArea(int x, int y, int width, int height);
  // The pixels a compositor is given of the window (its own pixmap, which
  // the shape does not clip), as its visual holds them (0xAARRGGBB in a
  // 32-bit window), row after row; empty when they cannot be read.
  std::vector<std::uint32_t> WindowPixels(Handle window);
  int Depth(Handle window);

  void SetRootColour(std::uint32_t rgb);
  void SetResources(const std::string& resources);
  void MovePointer(int x, int y);
  void Button(unsigned button, bool press);
  // What a hand does: the left button pressed at `from` and held `held`,
  // `steps` even moves to `from + by`, each followed by `pause`, and the
  // release there.
  struct Pace {
    int steps = 1;
    std::chrono::microseconds pause{0};
    std::chrono::microseconds held{0};
  };
  void Drag(Point from, Point by, const Pace& pace);
  void Key(const std::string& keysymName, bool press);
  // Held keys repeat after `delayMs`, every `intervalMs`.
  void SetKeyRepeat(unsigned delayMs, unsigned intervalMs);
  void SendDeleteRequest(Handle window);
  // What a taskbar or pager does: ask the manager through client messages.
  void RequestIconify(Handle window);
  // Picking a taskbar entry: activate the window, restoring it when it is minimised.
  void RequestActivation(Handle window);
  void RequestMove(Handle window, int x, int y);
  // Moves the window directly, as when no manager is running.
  void Move(Handle window, int x, int y);

 private:
  // The client windows of a title, children of the root without a manager
  // and inside a frame with one, nearest the root first.
  std::vector<Handle> Clients(const std::string& title);

  _XDisplay* display_;
};

}  // namespace x11test
