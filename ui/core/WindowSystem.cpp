#include "ui/core/WindowSystem.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "ui/core/BackendRect.h"
#include "ui/core/Canvas.h"

namespace core {

WindowSystem::WindowSystem(backend::Backend& backend) : backend_(backend) { backend_.SetSink(this); }

WindowSystem::~WindowSystem() { backend_.SetSink(nullptr); }

void WindowSystem::Register(Window& window) {
  if (window.IsTopLevel()) topLevels_.push_back(&window);
}

void WindowSystem::Unregister(Window& window) {
  std::erase(topLevels_, &window);
  std::erase_if(queue_, [&](const Message& message) { return message.window == &window; });
  if (focus_ == &window) focus_ = nullptr;
  if (active_ == &window) active_ = nullptr;
  if (capture_ == &window) ReleaseCapture();
  if (lastPress_.window == &window) lastPress_ = {};
}

Window* WindowSystem::FindTopLevel(backend::WindowId id) const {
  auto found = std::ranges::find(topLevels_, id, &Window::BackendId);
  return found == topLevels_.end() ? nullptr : *found;
}

void WindowSystem::PostMessage(const Message& message) { queue_.push_back(message); }

void WindowSystem::SendMessage(Window& window, Message message) {
  message.window = &window;
  window.Procedure().HandleMessage(message);
}

bool WindowSystem::PeekMessage(Message& message) {
  for (;;) {
    // Queued messages are older than anything the backend could add.
    while (!queue_.empty()) {
      message = queue_.front();
      queue_.pop_front();
      if (RouteInput(message)) return Taken();
    }
    if (Window* window = FirstToPaint()) {
      message = {.type = MessageType::Paint, .window = window};
      return Taken();
    }
    const std::optional<backend::TimePoint> deadline = timers_.NextDeadline();
    if (!deadline || *deadline > backend_.Now()) return false;  // the wait looks for input itself
    // A tick waits for any input that came meanwhile; right after a wait the
    // backend has just been asked, so a syscall is saved on every tick.
    if (!inputChecked_) {
      backend_.Poll();
      inputChecked_ = true;
      if (!queue_.empty()) continue;
    }
    const int timerId = timers_.TakeDue(backend_.Now());
    message = {.type = MessageType::Timer, .timerId = timerId};
    return timerId != 0 && Taken();
  }
}

bool WindowSystem::Taken() {
  inputChecked_ = false;
  return true;
}

void WindowSystem::WaitMessage() {
  if (!queue_.empty() || FirstToPaint()) return;
  backend_.Pump(timers_.NextDeadline());
  inputChecked_ = true;
}

void WindowSystem::DispatchMessage(Message& message) {
  switch (message.type) {
    case MessageType::Paint:
      Paint(*message.window);
      break;
    case MessageType::Timer:
      if (TimerTarget* target = timers_.Target(message.timerId)) target->OnTimer(message.timerId);
      break;
    case MessageType::Moved: {
      message.window->RecordBounds(message.bounds);
      message.window->Procedure().HandleMessage(message);
      break;
    }
    case MessageType::CaptureLost:
      // Input goes by position again; the control hears that its capture is
      // gone, but no release: a drag stays as it is.
      if (capture_ && &capture_->TopLevel() == message.window) {
        Window* previous = std::exchange(capture_, nullptr);
        SendMessage(*previous, {.type = MessageType::CaptureChanged});
      }
      break;
    case MessageType::Deactivate:
      // The focused window of a window that loses activation loses the
      // focus with it; its form remembers it for the next activation.
      if (focus_ && &focus_->TopLevel() == message.window) SetFocus(nullptr);
      message.window->Procedure().HandleMessage(message);
      break;
    default:
      if (message.window) message.window->Procedure().HandleMessage(message);
      break;
  }
}

void WindowSystem::SetFocus(Window* window) {
  if (window == focus_) return;
  Window* previous = focus_;
  focus_ = window;
  if (previous) SendMessage(*previous, {.type = MessageType::KillFocus});
  if (focus_ && focus_ == window) SendMessage(*focus_, {.type = MessageType::SetFocus});
}

void WindowSystem::Activate(Window& topLevel) { backend_.Activate(topLevel.BackendId()); }

void WindowSystem::SetCapture(Window& window) {
  if (capture_ == &window) return;
  Window* previous = capture_;
  capture_ = &window;
  backend_.GrabPointer(window.TopLevel().BackendId());
  if (previous) SendMessage(*previous, {.type = MessageType::CaptureChanged});
}

void WindowSystem::ReleaseCapture() {
  Window* previous = capture_;
  if (!previous) return;
  capture_ = nullptr;
  backend_.UngrabPointer();
  SendMessage(*previous, {.type = MessageType::CaptureChanged});
}

void WindowSystem::OnEvent(const backend::Event& event) {
  using Type = backend::Event::Type;
  Window* top = FindTopLevel(event.window);
  switch (event.type) {
    // Each event names its own message: the two lists may differ in order.
    case Type::PointerPress:
      if (top) PostInput(event, MessageType::MouseDown, *top);
      break;
    case Type::PointerRelease:
      if (top) PostInput(event, MessageType::MouseUp, *top);
      break;
    case Type::PointerMove:
      if (top) PostInput(event, MessageType::MouseMove, *top);
      break;
    case Type::KeyDown:
      if (top) PostInput(event, MessageType::KeyDown, *top);
      break;
    case Type::KeyUp:
      if (top) PostInput(event, MessageType::KeyUp, *top);
      break;
    case Type::Expose:
      if (top) top->Surface().Present(FromBackendRect(event.rect));
      break;
    case Type::Moved:
      // The window takes its new place when the message is handled, so input
      // that came before the move is still routed against the old one, and
      // the window and its form never disagree about where it is.
      if (top)
        PostMessage({.type = MessageType::Moved, .window = top, .bounds = FromBackendRect(event.rect)});
      break;
    case Type::CloseRequest:
      if (top) PostMessage({.type = MessageType::Close, .window = top});
      break;
    case Type::Activated:
      if (top) {
        active_ = top;
        PostMessage({.type = MessageType::Activate, .window = top});
      }
      break;
    case Type::Deactivated:
      if (top) {
        if (active_ == top) active_ = nullptr;
        PostMessage({.type = MessageType::Deactivate, .window = top});
      }
      break;
    case Type::Minimized:
      if (top) PostMessage({.type = MessageType::Minimized, .window = top});
      break;
    case Type::Restored:
      if (top) PostMessage({.type = MessageType::Restored, .window = top});
      break;
    case Type::SettingsChanged:
      PostMessage({.type = MessageType::SettingsChanged});
      break;
    case Type::EndSession:
    case Type::DisplayLost:
      PostMessage({.type = MessageType::EndSession});
      break;
    case Type::CancelMode:
      if (capture_) PostMessage({.type = MessageType::CancelMode, .window = capture_});
      break;
    case Type::CaptureLost:
      if (top) PostMessage({.type = MessageType::CaptureLost, .window = top});
      break;
    case Type::AccessibleAction:
      if (top) PostMessage({.type = MessageType::AccessibleAction, .window = top, .node = event.node});
      break;
    case Type::AccessibleFocus:
      if (top) PostMessage({.type = MessageType::AccessibleFocus, .window = top, .node = event.node});
      break;
  }
}

void WindowSystem::PostInput(const backend::Event& event, MessageType type, Window& topLevel) {
  Message message{.type = type,
                  .window = &topLevel,
                  .screenPos = {event.x, event.y},
                  .button = event.button,
                  .modifiers = event.modifiers,
                  .key = event.key,
                  .time = event.time == backend::TimePoint{} ? backend_.Now() : event.time};
  // The newest position of a burst of moves is the one that counts.
  if (type == MessageType::MouseMove && !queue_.empty()) {
    Message& last = queue_.back();
    if (last.type == MessageType::MouseMove && last.window == &topLevel &&
        last.modifiers == event.modifiers) {
      last = message;
      return;
    }
  }
  queue_.push_back(message);
}

bool WindowSystem::RouteInput(Message& message) {
  switch (message.type) {
    case MessageType::MouseDown:
    case MessageType::MouseUp:
    case MessageType::MouseMove:
      return RoutePointer(message);
    case MessageType::KeyDown:
    case MessageType::KeyUp:
      if (!focus_ || !focus_->TakesInput() || !focus_->TopLevel().Visible()) return false;
      message.window = focus_;
      return true;
    default:
      return true;
  }
}

bool WindowSystem::RoutePointer(Message& message) {
  Window* target = capture_;
  if (!target) {
    Window& top = *message.window;
    const TPoint local{message.screenPos.X - top.Bounds().Left, message.screenPos.Y - top.Bounds().Top};
    // Input over a see-through pixel belongs to whatever lies beneath.
    if (!top.Visible() || !top.Surface().Shows(local)) return false;
    target = &top.ChildAt(local);
  }
  if (!target->TakesInput()) return false;
  Window& top = target->TopLevel();
  // A press on an inactive window makes it the active one, as window
  // managers do (and as the window itself must do without one).
  if (message.type == MessageType::MouseDown && active_ != &top) Activate(top);
  TRect rect = target->RectInTopLevel();
  message.window = target;
  message.pos = {message.screenPos.X - top.Bounds().Left - rect.Left,
                 message.screenPos.Y - top.Bounds().Top - rect.Top};
  if (message.type == MessageType::MouseDown) MarkDoubleClick(message);
  return true;
}

void WindowSystem::MarkDoubleClick(Message& message) {
  bool close = std::abs(message.screenPos.X - lastPress_.screenPos.X) <= kDoubleClickDistance / 2 &&
               std::abs(message.screenPos.Y - lastPress_.screenPos.Y) <= kDoubleClickDistance / 2;
  if (lastPress_.window == message.window && lastPress_.button == message.button && close &&
      message.time - lastPress_.time <= kDoubleClickTime) {
    message.doubleClick = true;
    lastPress_ = {};  // a third press starts a new pair
    return;
  }
  lastPress_ = {message.window, message.button, message.screenPos, message.time};
}

Window* WindowSystem::FirstToPaint() const {
  auto found =
      std::ranges::find_if(topLevels_, [](Window* w) { return w->Visible() && w->Surface().NeedsPaint(); });
  return found == topLevels_.end() ? nullptr : *found;
}

void WindowSystem::UpdateWindow(Window& topLevel) {
  if (topLevel.Surface().NeedsPaint()) Paint(topLevel);
}

void WindowSystem::Paint(Window& topLevel) {
  topLevel.Surface().Paint([&](Canvas& canvas, bool erase) { topLevel.PaintTree(canvas, erase); });
}

}  // namespace core
