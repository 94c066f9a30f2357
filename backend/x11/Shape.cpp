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
  record->shape.Update(*mask);
  std::vector<XRectangle> bands = record->shape.Bands();
  // A shape that grows on the screen exposes the pixels it takes in. The
  // library presents them right after setting the shape, so the server need
  // not report them: an Expose would only wake the clock a second time a tick.
  if (record->viewable) XSelectInput(display_, record->handle, kWindowEvents & ~ExposureMask);
  for (const int kind : kKinds)
    XShapeCombineRectangles(display_, record->handle, kind, 0, 0, bands.data(),
                            static_cast<int>(bands.size()), ShapeSet, YXBanded);
  if (record->viewable) XSelectInput(display_, record->handle, kWindowEvents);
}

}  // namespace backend
