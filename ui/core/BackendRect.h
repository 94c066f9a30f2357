// The one conversion between the library's rectangles (edges) and the
// backend's (position and size); the core uses nothing else at the seam.
#pragma once

#include "backend/Backend.h"
#include "base/Geometry.h"

namespace core {

inline backend::Rect ToBackendRect(const TRect& rect) {
  return {rect.Left, rect.Top, rect.Width(), rect.Height()};
}

inline TRect FromBackendRect(const backend::Rect& rect) {
  return TRect::FromSize(rect.x, rect.y, rect.width, rect.height);
}

}  // namespace core
