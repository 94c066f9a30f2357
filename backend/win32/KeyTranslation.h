// What a keyboard or mouse message says, in the seam's terms. Pure, so that
// the bits of each message can be checked without a window.
#pragma once

#include <cstdint>

#include "backend/Backend.h"

namespace backend {

// The key of a WM_KEYDOWN or WM_KEYUP (its virtual-key code).
Key KeyOfVirtualKey(std::uintptr_t virtualKey);

// The Modifier bits of a mouse message's wParam (MK_* flags, the state once
// the button changed), with Alt, which those flags lack, from `altHeld`.
unsigned ModifiersOfMouse(std::uintptr_t wParam, bool altHeld);

// The Modifier bits from the keys' and buttons' state when a message was sent.
struct HeldState {
  bool shift = false, ctrl = false, alt = false;
  bool left = false, right = false, middle = false;
};
unsigned ModifiersOf(const HeldState& held);

}  // namespace backend
