// The window-system core: the one thread's message queue, input routing,
// mouse capture, keyboard focus and activation, and timers. Each top-level
// window composes itself on its own surface.
//
// Taking a message follows the platform's priorities: posted messages and
// input in arrival order, then painting, then timer ticks.
#pragma once

#include <chrono>
#include <deque>
#include <vector>

#include "backend/Backend.h"
#include "ui/core/Message.h"
#include "ui/core/Timers.h"
#include "ui/core/Window.h"

namespace core {

class WindowSystem : private backend::EventSink {
 public:
  static constexpr std::chrono::milliseconds kDoubleClickTime{500};
  static constexpr int kDoubleClickDistance = 4;

  explicit WindowSystem(backend::Backend& backend);
  ~WindowSystem();

  backend::Backend& Backend() const { return backend_; }

  // The loop's primitives.
  bool PeekMessage(Message& message);  // takes the next message without waiting
  void WaitMessage();                  // blocks until something may be there
  void DispatchMessage(Message& message);
  void PostMessage(const Message& message);
  void PostQuitMessage() { PostMessage({.type = MessageType::Quit}); }
  // Delivers a message to its window at once.
  static void SendMessage(Window& window, Message message);

  Timers& TimerTable() { return timers_; }

  Window* Focus() const { return focus_; }
  void SetFocus(Window* window);
  Window* ActiveWindow() const { return active_; }
  void Activate(Window& topLevel);
  Window* Capture() const { return capture_; }
  void SetCapture(Window& window);
  void ReleaseCapture();

  // Paints what is invalid in a top-level window now and presents it.
  void UpdateWindow(Window& topLevel);

 private:
  friend class Window;

  // A top-level window is about to move from `before` to `after`.
  void WindowMoves(Window& topLevel, const TRect& before, const TRect& after);

  void OnEvent(const backend::Event& event) override;
  void Register(Window& window);
  void Unregister(Window& window);
  Window* FindTopLevel(backend::WindowId id) const;
  void PostInput(const backend::Event& event, MessageType type, Window& topLevel);
  // Resolves the target and client position of queued input; false drops it.
  bool RouteInput(Message& message);
  bool RoutePointer(Message& message);
  void MarkDoubleClick(Message& message);
  // Delivers a move, noting whether it may drag a window.
  void DispatchMove(Message& message);
  bool Taken();  // a message leaves the queue: input must be looked for again
  Window* FirstToPaint() const;
  void Paint(Window& topLevel);

  backend::Backend& backend_;
  std::deque<Message> queue_;
  std::vector<Window*> topLevels_;
  Timers timers_;
  Window* focus_ = nullptr;
  Window* active_ = nullptr;
  Window* capture_ = nullptr;
  bool moveBegun_ = false;  // the backend heard the capture's drag of its window began
  bool dragMoveDispatched_ = false;  // a left-button move goes to the capture now
  TPoint pressedPoint_;              // the last press, in its top-level window
  bool inputChecked_ = false;  // the backend was asked for input since the last message
  struct LastPress {
    Window* window = nullptr;
    MouseButton button = MouseButton::Left;
    TPoint screenPos;
    backend::TimePoint time{};
  } lastPress_;
};

}  // namespace core
