// Pointer and keyboard events from X, translated for the sink. Motion is
// passed on event by event: the library coalesces it where it wants to.
#include <X11/keysym.h>
#include <poll.h>

#include <algorithm>
#include <string_view>

#include "backend/x11/X11Backend.h"

namespace backend {
namespace {

// How long a release that comes last waits for the press of a repeat.
constexpr std::chrono::milliseconds kRepeatPairWait{50};

unsigned ModifiersOf(unsigned state) {
  unsigned modifiers = 0;
  if (state & ShiftMask) modifiers |= kShift;
  if (state & ControlMask) modifiers |= kCtrl;
  if (state & Mod1Mask) modifiers |= kAlt;
  if (state & Button1Mask) modifiers |= kLeftButton;
  if (state & Button2Mask) modifiers |= kMiddleButton;
  if (state & Button3Mask) modifiers |= kRightButton;
  return modifiers;
}

// The state X reports is the one from before the event; the library's
// handlers are told the buttons held once the event has happened.
unsigned ButtonModifierOf(unsigned button) {
  switch (button) {
    case Button1:
      return kLeftButton;
    case Button2:
      return kMiddleButton;
    case Button3:
      return kRightButton;
    default:
      return 0;
  }
}

MouseButton ButtonOf(unsigned button) {
  // X numbers the middle button 2 and the right one 3; 4 to 7 are wheel
  // steps and 8 and 9 the side buttons.
  switch (button) {
    case Button1:
      return MouseButton::Left;
    case Button2:
      return MouseButton::Middle;
    case Button3:
      return MouseButton::Right;
    default:
      return MouseButton::Other;
  }
}

Key KeyOf(KeySym keysym) {
  switch (keysym) {
    case XK_Return:
    case XK_KP_Enter:
      return Key::Return;
    case XK_space:
      return Key::Space;
    case XK_Escape:
      return Key::Escape;
    case XK_Tab:
    case XK_ISO_Left_Tab:  // what Shift+Tab produces
      return Key::Tab;
    case XK_Left:
    case XK_KP_Left:
      return Key::Left;
    case XK_Right:
    case XK_KP_Right:
      return Key::Right;
    case XK_Up:
    case XK_KP_Up:
      return Key::Up;
    case XK_Down:
    case XK_KP_Down:
      return Key::Down;
    default:
      return Key::Other;
  }
}

}  // namespace

void X11Backend::TranslatePointer(const XEvent& event, WindowId id) {
  Event out;
  out.window = id;
  if (event.type == MotionNotify) {
    out.type = Event::Type::PointerMove;
    out.x = event.xmotion.x_root;
    out.y = event.xmotion.y_root;
    out.modifiers = ModifiersOf(event.xmotion.state);
  } else {
    out.type = event.type == ButtonPress ? Event::Type::PointerPress : Event::Type::PointerRelease;
    out.x = event.xbutton.x_root;
    out.y = event.xbutton.y_root;
    out.button = ButtonOf(event.xbutton.button);
    out.modifiers = ModifiersOf(event.xbutton.state);
    const unsigned own = ButtonModifierOf(event.xbutton.button);
    out.modifiers = event.type == ButtonPress ? out.modifiers | own : out.modifiers & ~own;
    lastUserTime_ = event.xbutton.time;
    NotePress(event.xbutton, id);
  }
  Queue(out);
}

bool X11Backend::IsAutoRepeatRelease(const XKeyEvent& event) {
  // A server that cannot report auto-repeat as presses alone sends each
  // repeat as a release and a press of the same key with the same time, at
  // once; a real release is never followed so closely. The two may still
  // come in two reads, so a release that comes last waits a moment for more.
  if (detectableRepeat_ || event.type != KeyRelease) return false;
  const auto giveUp = Clock::now() + kRepeatPairWait;
  while (XEventsQueued(display_, QueuedAfterReading) == 0) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(giveUp - Clock::now()).count();
    pollfd connection{ConnectionNumber(display_), POLLIN, 0};
    if (left <= 0 || poll(&connection, 1, static_cast<int>(left)) <= 0) return false;
  }
  XEvent next;
  XPeekEvent(display_, &next);
  return next.type == KeyPress && next.xkey.window == event.window && next.xkey.keycode == event.keycode &&
         next.xkey.time == event.time;
}

void X11Backend::TranslateKey(XKeyEvent& event, WindowId id) {
  // A held key repeats its press, never its release: Space, which clicks on
  // release, must click once, when the key really goes up.
  if (IsAutoRepeatRelease(event)) return;
  // XLookupString applies Shift and NumLock, so Shift+Tab arrives as
  // ISO_Left_Tab and keypad digits stay digits while NumLock is on.
  KeySym keysym = NoSymbol;
  char text[16];
  const int length = XLookupString(&event, text, static_cast<int>(sizeof text), &keysym, nullptr);
  Event out;
  out.type = event.type == KeyPress ? Event::Type::KeyDown : Event::Type::KeyUp;
  out.window = id;
  out.key = KeyOf(keysym);
  out.modifiers = ModifiersOf(event.state);
  lastUserTime_ = event.time;
  if (OfferToReader(event, keysym, std::string_view(text, std::clamp(length, 0, 16)), out)) return;
  Queue(out);
}

}  // namespace backend
