// The window's shape from the library's mask, so the desktop shows (and
// takes clicks) where the clock is see-through.
#include "backend/x11/ShapeRows.h"
#include "backend/x11/X11Backend.h"

namespace backend {

// Only the bounding shape is set: the server takes input only inside it, and
// the input shape, never set, adds no limit of its own.
void X11Backend::SetShape(WindowId window, const Shape& shape) {
  WindowRecord* record = Usable() ? Find(window) : nullptr;
  // Without the extension the window simply stays rectangular.
  if (record == nullptr || !hasShape_) return;
  if (!shape.key || shape.mask == nullptr) {
    record->shape = {};
    XShapeCombineMask(display_, record->handle, ShapeBounding, 0, 0, None, ShapeSet);
    return;
  }
  const bool whole = record->shape.Update(shape);
  const std::vector<XRectangle>& shown = record->shape.Shown();
  const std::vector<XRectangle>& hidden = record->shape.Hidden();
  const auto combine = [&](const std::vector<XRectangle>& rectangles, int operation) {
    XShapeCombineRectangles(display_, record->handle, ShapeBounding, 0, 0,
                            const_cast<XRectangle*>(rectangles.data()), static_cast<int>(rectangles.size()),
                            operation, YXBanded);
  };
  // The server paints what a growing shape uncovers from the window's frame,
  // and adding before taking away never shows the desktop where the clock
  // stays shown. Only the pixels that changed travel, a few hundred bytes a
  // tick instead of the whole outline; the protocol has no exclusive-or
  // that would add and take away at once (ShapeInvert is the source less
  // the shape).
  if (whole) {
    combine(record->shape.Bands(), ShapeSet);
    return;
  }
  if (!shown.empty()) combine(shown, ShapeUnion);
  if (!hidden.empty()) combine(hidden, ShapeSubtract);
}

}  // namespace backend
