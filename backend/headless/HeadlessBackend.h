// A window system in memory, for tests: virtual time that jumps to the next
// deadline, input queued for the next Pump, and windows whose presented pixels
// and shapes can be read back. Events take the same path up as the real
// backend's: a move reports `Moved`, a show reports `Expose` and `Activated`.
// Whatever drives a test does so from the idle hook, where a real program
// would sleep.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "backend/Accessibility.h"
#include "backend/Backend.h"
#include "backend/EventQueue.h"

namespace backend {

class HeadlessBackend : public Backend {
 public:
  struct WindowState {
    WindowRequest request;
    Rect bounds;
    bool mapped = false;
    ShowState state = ShowState::Normal;
    // What was presented, width * height: 0x00RRGGBB, or with WithAlpha the
    // premultiplied 0xAARRGGBB words a window with an alpha channel takes.
    std::vector<std::uint32_t> pixels;
    std::optional<std::vector<std::uint8_t>> shape;  // nullopt: rectangular
    int shapeWidth = 0;
    std::uint32_t shapeKey = 0, shapeInk = 0;  // the see-through and letters' colours of the shape
    int presents = 0;
    std::vector<Rect> lastPresented;  // the dirty rectangles of the last present
    int shapeUpdates = 0;
    int moves = 0;
  };

  static constexpr int kScreenWidth = 1024;
  static constexpr int kScreenHeight = 768;

  explicit HeadlessBackend(int dpi = 96, ShowState startup = ShowState::Normal);

  // Backend
  void SetSink(EventSink* sink) override { events_.SetSink(sink); }
  TimePoint Now() const override { return now_; }
  int ScreenDpi() const override { return dpi_; }
  ShowState StartupShowState() const override { return startup_; }
  WindowId CreateWindow(const WindowRequest& request) override;
  void DestroyWindow(WindowId window) override;
  void Show(WindowId window, ShowState state) override;
  void Hide(WindowId window) override;
  void SetBounds(WindowId window, const Rect& bounds) override;
  void Activate(WindowId window) override;
  void Present(WindowId window, const PixelView& pixels, std::span<const Rect> dirty) override;
  Shaping WindowShaping() const override { return appliesShapes_ ? Shaping::Mask : Shaping::Rectangular; }
  void SetShape(WindowId window, const Shape& shape) override;
  void GrabPointer(WindowId window) override { grab_ = window; }
  void UngrabPointer() override { grab_ = 0; }
  // The window keeps moving by the program's moves, as without a manager.
  void BeginMove(WindowId window, int grabbedX, int grabbedY) override {
    movesBegun_.push_back({window, grabbedX, grabbedY});
  }
  void Pump(std::optional<TimePoint> deadline) override;
  void Poll() override;
  void SetAccessibleModel(AccessibleModel* model) override { accessible_ = model; }
  void AccessibleChanged(WindowId window, AccessibleId node, AccessibleChange change) override {
    if (recordsAccessible_) accessibleChanges_.push_back({window, node, change});
  }

  // The library's accessible model, as a bridge would ask it.
  AccessibleModel* Accessible() const { return accessible_; }
  struct AccessibleNotice {
    WindowId window;
    AccessibleId node;
    AccessibleChange change;
    bool operator==(const AccessibleNotice&) const = default;
  };
  // Keeps the accessible changes from now on (a steady tick allocates nothing otherwise).
  void RecordAccessibleChanges() { recordsAccessible_ = true; }
  std::vector<AccessibleNotice> TakeAccessibleChanges() { return std::exchange(accessibleChanges_, {}); }

  // Scripted input, delivered at the next Poll or Pump. Pointer input goes to
  // the window under the pointer where its shape shows it, or to the window
  // holding the grab, as a real server does; otherwise it is counted as
  // reaching whatever lies beneath.
  void Press(int x, int y, MouseButton button = MouseButton::Left, unsigned modifiers = 0);
  void Release(int x, int y, MouseButton button = MouseButton::Left, unsigned modifiers = 0);
  void MoveTo(int x, int y, unsigned modifiers = 0);
  void KeyDown(Key key, unsigned modifiers = 0);
  void KeyUp(Key key, unsigned modifiers = 0);
  void Tap(Key key, unsigned modifiers = 0);
  // The window system ends the pointer grab by itself, without cancelling
  // the press (as when another program takes the capture).
  void EndGrab() {
    if (grab_) Queue({.type = Event::Type::CaptureLost, .window = std::exchange(grab_, 0)});
  }
  // A window system without shapes: every pixel is shown and takes input.
  void WithoutShapes() { appliesShapes_ = false; }
  // A screen whose windows have an alpha channel, as the X11 backend's have
  // where the screen offers one: presented pixels get alpha from the shape.
  void WithAlpha() { alpha_ = true; }
  // Events that come from the user or the system rather than from input.
  void Send(Event event);
  void Advance(std::chrono::milliseconds duration) { now_ += duration; }

  // Called when Pump finds nothing waiting, where a real program would sleep:
  // it may queue input, and returns the latest time virtual time may jump to
  // (nullopt: the deadline alone decides). With nothing to wait for, no
  // deadline and no limit, Pump returns at once.
  using IdleHook = std::function<std::optional<TimePoint>(std::optional<TimePoint> deadline)>;
  void SetIdleHook(IdleHook hook) { idle_ = std::move(hook); }

  const WindowState* Window(WindowId id) const;
  std::vector<WindowId> Windows() const;  // in creation order
  WindowId ActiveWindow() const { return active_; }
  WindowId Grab() const { return grab_; }
  // The drags the library said it began, as BeginMove heard them.
  struct MoveBegun {
    WindowId window;
    int grabbedX, grabbedY;
    bool operator==(const MoveBegun&) const = default;
  };
  const std::vector<MoveBegun>& MovesBegun() const { return movesBegun_; }
  int Wakeups() const { return wakeups_; }
  int InputBeneath() const { return beneath_; }
  // The screen as a person would see it over a background of one colour.
  std::uint32_t ScreenPixel(int x, int y, std::uint32_t background) const;

 private:
  // Stamped with virtual time when delivered rather than queued, unless a
  // test gave the event its own: input queued before an Advance comes after it.
  void Queue(const Event& event) { events_.Push(event, event.time); }
  bool Route(Event& event);
  WindowId WindowAt(int x, int y) const;
  void Pointer(Event::Type type, int x, int y, MouseButton button, unsigned modifiers);

  EventQueue events_;
  TimePoint now_;
  int dpi_;
  ShowState startup_;
  std::map<WindowId, WindowState> windows_;
  std::vector<WindowId> stacking_;  // bottom to top
  WindowId nextId_ = 1;
  WindowId active_ = 0;
  WindowId grab_ = 0;
  std::vector<MoveBegun> movesBegun_;
  int wakeups_ = 0;
  int beneath_ = 0;
  bool appliesShapes_ = true;
  bool alpha_ = false;
  IdleHook idle_;
  AccessibleModel* accessible_ = nullptr;
  bool recordsAccessible_ = false;
  std::vector<AccessibleNotice> accessibleChanges_;
};

}  // namespace backend
