// Where a dialog goes: centred on its owner, or on the screen when the owner
// is not shown, and moved back onto the screen when that leaves part of it off.
#pragma once

#include <algorithm>

#include "backend/Backend.h"

namespace backend {

// `request`: the dialog's size; `area`: the owner's bounds, or the screen's.
inline Rect DialogBounds(Rect request, const Rect& area, int screenWidth, int screenHeight) {
  request.x = area.x + (area.width - request.width) / 2;
  request.y = area.y + (area.height - request.height) / 2;
  // A dialog centred on a clock near the screen's edge must still be seen whole.
  request.x = std::clamp(request.x, 0, std::max(0, screenWidth - request.width));
  request.y = std::clamp(request.y, 0, std::max(0, screenHeight - request.height));
  return request;
}

}  // namespace backend
