// The seam between the component library and a window system.
//
// The library composes every pixel itself and computes each window's
// see-through mask; a backend only opens top-level windows, shows them,
// copies presented pixels to the screen, applies the shape and turns the
// window system's events into `Event`s. Events go up through one sink and
// only from inside `Pump`, so the library never sees a callback at an odd
// moment.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace backend {

using WindowId = std::uint32_t;      // 0 is never a window
using WakeSourceId = std::uint32_t;  // 0 is never a source
// A node of a window's accessible tree (backend/Accessibility.h).
using AccessibleId = std::uint32_t;
class AccessibleModel;
enum class AccessibleChange : int;
using Clock = std::chrono::steady_clock;
using TimePoint = Clock::time_point;

struct Rect {
  int x = 0, y = 0, width = 0, height = 0;

  bool operator==(const Rect&) const = default;
  // Whether the pixel at (px, py) is inside; the right and bottom edges are
  // outside. In 64 bits, so that any point in the int range, even one moved
  // by a window's place, is answered without overflow.
  bool Contains(std::int64_t px, std::int64_t py) const {
    return px >= x && py >= y && px - x < width && py - y < height;
  }
  // The part of this rectangle inside `other`, of no size when they do not
  // meet.
  Rect Intersect(const Rect& other) const {
    const int left = std::max(x, other.x), top = std::max(y, other.y);
    const int right = std::min(x + width, other.x + other.width);
    const int bottom = std::min(y + height, other.y + other.height);
    return {left, top, std::max(right - left, 0), std::max(bottom - top, 0)};
  }
};

enum class WindowKind {
  Main,    // the application's own windows: frameless when asked, placed exactly
  Dialog,  // a decorated, centred dialog, transient for its owner
};

enum class ShowState { Normal, Minimized, Maximized };

// 32-bit 0x00RRGGBB pixels, row after row.
struct PixelView {
  const std::uint32_t* pixels = nullptr;
  int width = 0, height = 0;
  int stride = 0;  // pixels per row
};

// How a window system hides a window's see-through pixels and lets input
// through there.
enum class Shaping {
  Rectangular,  // it cannot: every pixel is shown and takes input
  Mask,         // by the library's mask, sent with every change
  ColorKey,     // by the key colour alone, which it finds in the pixels itself
};

// A window's see-through pixels: those of the key colour. The library works
// out the mask from the key; a colour-key window system needs only the key.
struct Shape {
  std::optional<std::uint32_t> key;  // 0x00RRGGBB; nullopt: none, the window is rectangular
  // One byte a pixel, width by height, non-zero where the window is shown
  // and takes input; null for a colour-key window system.
  const std::uint8_t* mask = nullptr;
  int width = 0, height = 0;
  // The only part of the mask that may differ from the one last set. A mask
  // of a new size, or the first, is read whole whatever this says.
  Rect changed;
};

// An icon for the taskbar: 0xAARRGGBB pixels.
struct Icon {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;
};

struct WindowRequest {
  Rect bounds;        // screen position and size
  std::string title;  // UTF-8
  WindowKind kind = WindowKind::Main;
  WindowId owner = 0;  // transient-for / group leader; 0 for none
  bool frameless = true;
  const Icon* icon = nullptr;  // copied by the backend
};

enum class MouseButton { Left, Right, Middle, Other };

enum class Key { Other, Return, Space, Escape, Tab, Left, Right, Up, Down };

// Modifier and button state, as bits.
enum Modifier : unsigned {
  kShift = 1u << 0,
  kCtrl = 1u << 1,
  kAlt = 1u << 2,
  kLeftButton = 1u << 3,
  kRightButton = 1u << 4,
  kMiddleButton = 1u << 5,
};

struct Event {
  enum class Type {
    Expose,          // area: rect (window coordinates) needs presenting again
    PointerPress,    // x, y: root coordinates
    PointerRelease,  // x, y: root coordinates
    PointerMove,     // x, y: root coordinates
    KeyDown,
    KeyUp,
    CloseRequest,     // the window manager or taskbar asks the window to close
    Moved,            // rect: the window's actual bounds (screen)
    Activated,        // the window became the active one
    Deactivated,      // the window lost activation
    Minimized,        // the window was iconified by the user or the system
    Restored,         // the window came back from iconic state
    SettingsChanged,  // the user's regional settings may have changed
    EndSession,       // the session ends: the program should finish
    DisplayLost,      // the connection to the window system is gone
    CancelMode,       // the system takes the pointer away: end any press or drag in progress
    CaptureLost,      // the window's pointer grab ended without being released (after CancelMode when
                      // the window left the screen)
    AccessibleAction,  // an assistive technology does node's action: as a click on it
    AccessibleFocus,   // an assistive technology moves the keyboard focus to node
  };
  Type type = Type::Expose;
  WindowId window = 0;
  int x = 0, y = 0;
  Rect rect;
  MouseButton button = MouseButton::Left;
  unsigned modifiers = 0;  // Modifier bits held when the event happened
  Key key = Key::Other;
  AccessibleId node = 0;  // Accessible*: the node of the window
  TimePoint time{};
};

class EventSink {
 public:
  virtual void OnEvent(const Event& event) = 0;

 protected:
  ~EventSink() = default;
};

class Backend {
 public:
  virtual ~Backend() = default;

  virtual void SetSink(EventSink* sink) = 0;

  // Monotonic time as the backend sees it (virtual on the headless backend).
  virtual TimePoint Now() const = 0;
  // Screen density in pixels per inch.
  virtual int ScreenDpi() const = 0;
  // How the program was asked to show its main window at start-up.
  virtual ShowState StartupShowState() const { return ShowState::Normal; }

  virtual WindowId CreateWindow(const WindowRequest& request) = 0;
  virtual void DestroyWindow(WindowId window) = 0;
  // Shows the window in the given state; Normal and Maximized also activate it.
  virtual void Show(WindowId window, ShowState state) = 0;
  virtual void Hide(WindowId window) = 0;
  // Moves and resizes without activating or restacking.
  virtual void SetBounds(WindowId window, const Rect& bounds) = 0;
  virtual void Activate(WindowId window) = 0;
  // Copies the dirty rectangles of the buffer to the window.
  virtual void Present(WindowId window, const PixelView& pixels, std::span<const Rect> dirty) = 0;
  virtual Shaping WindowShaping() const = 0;
  // Gives the window its see-through pixels (see Shape), before the pixels
  // they change are presented.
  virtual void SetShape(WindowId window, const Shape& shape) = 0;
  virtual void GrabPointer(WindowId window) = 0;
  virtual void UngrabPointer() = 0;

  // Whether the window system has a message box of its own, which the
  // program's failures are then shown in instead of the library's.
  virtual bool HasMessageBox() const { return false; }
  // Shows that box with an error sign and an OK button, modal for `owner`
  // (0: for every window of the program), and returns once it is dismissed
  // or could not be shown. Events of the time are delivered afterwards.
  virtual void ShowMessageBox(const std::string& /*text*/, const std::string& /*caption*/,
                              WindowId /*owner*/) {}

  // The library's accessible model, which the backend's bridge to assistive
  // technologies asks on demand; null: none. Set before any window is shown.
  virtual void SetAccessibleModel(AccessibleModel* /*model*/) {}
  // A node of a window changed in a way assistive technologies may want to
  // hear of; cheap when none listens, as the time label changes every second.
  virtual void AccessibleChanged(WindowId /*window*/, AccessibleId /*node*/, AccessibleChange /*change*/) {}

  // Delivers pending events to the sink; when there are none, blocks until
  // one arrives or the deadline passes (no deadline: wait for an event).
  virtual void Pump(std::optional<TimePoint> deadline) = 0;
  // Delivers the events already waiting, without blocking.
  virtual void Poll() = 0;

  // Makes the loop wake when `descriptor` is readable and call `onReadable`
  // from inside Pump (or Poll), like an event: Pump then returns. The end of
  // the file and an error count as readable, so a source that has ended is
  // removed by its owner. Returns an id for RemoveWakeSource; backends
  // without descriptors return 0. Both may be called from inside a callback.
  virtual WakeSourceId AddWakeSource(int /*descriptor*/, std::function<void()> /*onReadable*/) { return 0; }
  virtual void RemoveWakeSource(WakeSourceId /*source*/) {}
};

}  // namespace backend
