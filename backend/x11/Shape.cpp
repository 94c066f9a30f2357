// The window's shape from the library's mask, so the desktop shows (and
// takes clicks) where the clock is see-through.
#include "backend/x11/ShapeBands.h"
#include "backend/x11/X11Backend.h"

namespace backend {

// Only the bounding shape is set: the server takes input only inside it, and
// the input shape, never set, adds no limit of its own.
void X11Backend::SetShape(WindowId window, std::optional<MaskView> mask) {
  WindowRecord* record = Usable() ? Find(window) : nullptr;
  // Without the extension the window simply stays rectangular.
  if (record == nullptr || !hasShape_) return;
  if (!mask) {
    record->shape = {};
    XShapeCombineMask(display_, record->handle, ShapeBounding, 0, 0, None, ShapeSet);
    return;
  }
  const bool whole = record->shape.Update(*mask);
  const std::vector<XRectangle>& shown = record->shape.Shown();
  const std::vector<XRectangle>& hidden = record->shape.Hidden();
  const auto combine = [&](const std::vector<XRectangle>& rectangles, int operation) {
    XShapeCombineRectangles(display_, record->handle, ShapeBounding, 0, 0,
                            const_cast<XRectangle*>(rectangles.data()), static_cast<int>(rectangles.size()),
                            operation, YXBanded);
  };
  // Only a shape that grows on the screen exposes pixels, even with the
  // backing store, which holds nothing where the window was see-through. The
  // library presents them right after setting the shape, so the server need
  // not report them: an Expose would only wake the clock a second time a tick.
  const bool quiet = record->viewable && (whole || !shown.empty());
  if (quiet) XSelectInput(display_, record->handle, kWindowEvents & ~ExposureMask);
  if (whole) {
    combine(record->shape.Bands(), ShapeSet);
  } else if (!shown.empty()) {
    // Only the pixels that changed travel, a few hundred bytes a tick
    // instead of the whole outline. Adding before taking away never shows
    // the desktop where the clock stays shown; the protocol has no
    // exclusive-or that would do both at once (ShapeInvert is the source
    // less the shape).
    combine(shown, ShapeUnion);
  }
  if (quiet) XSelectInput(display_, record->handle, kWindowEvents);
  if (!whole && !hidden.empty()) combine(hidden, ShapeSubtract);
}

}  // namespace backend
