// The window's visible and input shape from the library's mask, so the
// desktop shows (and takes clicks) where the clock is see-through.
#include "backend/x11/ShapeBands.h"
#include "backend/x11/X11Backend.h"

namespace backend {

void X11Backend::SetShape(WindowId window, std::optional<MaskView> mask) {
  WindowRecord* record = Usable() ? Find(window) : nullptr;
  // Without the extension the window simply stays rectangular.
  if (record == nullptr || !hasShape_) return;
  constexpr int kKinds[] = {ShapeBounding, ShapeInput};
  if (!mask) {
    record->shape = {};
    for (const int kind : kKinds) XShapeCombineMask(display_, record->handle, kind, 0, 0, None, ShapeSet);
    return;
  }
  const bool whole = record->shape.Update(*mask);
  const std::vector<XRectangle>& shown = record->shape.Shown();
  const std::vector<XRectangle>& hidden = record->shape.Hidden();
  if (!whole && shown.empty() && hidden.empty()) return;
  // A shape that grows on the screen exposes the pixels it takes in. The
  // library presents them right after setting the shape, so the server need
  // not report them: an Expose would only wake the clock a second time a tick.
  if (record->viewable) XSelectInput(display_, record->handle, kWindowEvents & ~ExposureMask);
  const auto combine = [&](const std::vector<XRectangle>& rectangles, int operation) {
    for (const int kind : kKinds)
      XShapeCombineRectangles(display_, record->handle, kind, 0, 0,
                              const_cast<XRectangle*>(rectangles.data()), static_cast<int>(rectangles.size()),
                              operation, YXBanded);
  };
  if (whole) {
    combine(record->shape.Bands(), ShapeSet);
  } else {
    // Only the pixels that changed travel, a few hundred bytes a tick
    // instead of the whole outline. Adding before taking away never shows
    // the desktop where the clock stays shown.
    if (!shown.empty()) combine(shown, ShapeUnion);
    if (!hidden.empty()) combine(hidden, ShapeSubtract);
  }
  if (record->viewable) XSelectInput(display_, record->handle, kWindowEvents);
}

}  // namespace backend
