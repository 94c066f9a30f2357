// Messages that the window-system core queues and delivers to windows.
#pragma once

#include <cstdint>

#include "backend/Backend.h"
#include "base/Geometry.h"

namespace core {

class Window;

enum class MessageType {
  Quit,       // ends the application's loop
  MouseDown,  // pos: client coordinates of the target
  MouseUp,
  MouseMove,
  KeyDown,
  KeyUp,
  Close,     // a request to close the window
  Moved,     // bounds: the window's new screen rectangle
  Activate,  // the top-level window became active
  Deactivate,
  SetFocus,  // the window received the keyboard focus
  KillFocus,
  CancelMode,      // end any press or drag in progress
  CaptureChanged,  // the window lost the mouse capture
  CaptureLost,     // internal: the window system ended the capture of a top-level window
  Minimized,       // the top-level window was minimised by the user or the system
  Restored,
  SettingsChanged,
  EndSession,
  Paint,             // internal: the window has an area to repaint
  Timer,             // internal: timerId fell due
  AccessibleAction,  // an assistive technology does the action of the top-level window's node
  AccessibleFocus,   // an assistive technology moves the focus to the top-level window's node
};

using MouseButton = backend::MouseButton;
using Key = backend::Key;

struct Message {
  MessageType type = MessageType::Quit;
  Window* window = nullptr;  // the target; null for messages of the application
  TPoint pos;                // see the message type
  TRect bounds;              // Moved: the window's reported bounds
  TPoint screenPos;          // pointer messages: where the pointer was on the screen
  MouseButton button = MouseButton::Left;
  unsigned modifiers = 0;  // backend::Modifier bits
  bool doubleClick = false;
  Key key = Key::Other;
  int timerId = 0;
  backend::AccessibleId node = 0;  // Accessible*: the node, numbered as backend/Accessibility.h says
  backend::TimePoint time{};
};

// Receives the messages of one window. Implemented by the library's windowed
// controls; the core never knows which control it talks to.
class WindowProcedure {
 public:
  virtual void HandleMessage(Message& message) = 0;
  // Paints the window's own surface and its drawn controls into the area.
  virtual void PaintArea(class Canvas& canvas, bool erase) = 0;

 protected:
  ~WindowProcedure() = default;
};

}  // namespace core
