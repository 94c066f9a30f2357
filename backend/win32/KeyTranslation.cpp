#include "backend/win32/KeyTranslation.h"

#include "backend/win32/WinHeaders.h"

namespace backend {

Key KeyOfVirtualKey(std::uintptr_t virtualKey) {
  // The keypad's Enter and arrows have the same codes as the main keys
  // (they differ only in lParam's extended bit), as the library wants them.
  switch (virtualKey) {
    case VK_RETURN:
      return Key::Return;
    case VK_SPACE:
      return Key::Space;
    case VK_ESCAPE:
      return Key::Escape;
    case VK_TAB:
      return Key::Tab;
    case VK_LEFT:
      return Key::Left;
    case VK_RIGHT:
      return Key::Right;
    case VK_UP:
      return Key::Up;
    case VK_DOWN:
      return Key::Down;
    default:
      return Key::Other;
  }
}

unsigned ModifiersOfMouse(std::uintptr_t wParam, bool altHeld) {
  unsigned modifiers = 0;
  if (wParam & MK_SHIFT) modifiers |= kShift;
  if (wParam & MK_CONTROL) modifiers |= kCtrl;
  if (altHeld) modifiers |= kAlt;
  if (wParam & MK_LBUTTON) modifiers |= kLeftButton;
  if (wParam & MK_RBUTTON) modifiers |= kRightButton;
  if (wParam & MK_MBUTTON) modifiers |= kMiddleButton;
  return modifiers;
}

unsigned ModifiersOf(const HeldState& held) {
  unsigned modifiers = 0;
  if (held.shift) modifiers |= kShift;
  if (held.ctrl) modifiers |= kCtrl;
  if (held.alt) modifiers |= kAlt;
  if (held.left) modifiers |= kLeftButton;
  if (held.right) modifiers |= kRightButton;
  if (held.middle) modifiers |= kMiddleButton;
  return modifiers;
}

}  // namespace backend
