// The window's shape from the library's mask, so the desktop shows (and
// takes clicks) where the clock is see-through.
#include "backend/x11/Presenter.h"

namespace backend {

void Presenter::Combine(Window handle, const std::vector<XRectangle>& rectangles, int operation) {
  if (rectangles.empty() && operation != ShapeSet) return;
  XShapeCombineRectangles(display_, handle, ShapeBounding, 0, 0, const_cast<XRectangle*>(rectangles.data()),
                          static_cast<int>(rectangles.size()), operation, YXBanded);
}

// Only the bounding shape is set: the server takes input only inside it, and
// the input shape, never set, adds no limit of its own.
void Presenter::SetShape(Window handle, WindowPicture& picture, bool viewable, const Shape& shape) {
  // Without the extension the window simply stays rectangular.
  if (!hasShape_) return;
  if (picture.hiddenWaits) FinishShape(handle, picture);
  if (!shape.key || shape.mask == nullptr) {
    picture.shape = {};
    picture.shaped = picture.shapeWaits = false;
    XShapeCombineMask(display_, handle, ShapeBounding, 0, 0, None, ShapeSet);
    return;
  }
  picture.key = *shape.key;
  picture.ink = shape.ink;
  const bool whole = picture.shape.Update(shape);
  if (format_.alpha && (whole || picture.shapeWaits || !viewable)) {
    // Until every pixel is painted, with alpha 0 where it is see-through.
    if (picture.shaped) XShapeCombineMask(display_, handle, ShapeBounding, 0, 0, None, ShapeSet);
    picture.shaped = false;
    picture.shapeWaits = true;
    return;
  }
  picture.shaped = true;
  // The server paints what a growing shape uncovers from the window's frame,
  // and adding before taking away never shows the desktop where the clock
  // stays shown. Only the pixels that changed travel, a few hundred bytes a
  // tick instead of the whole outline; the protocol has no exclusive-or
  // that would add and take away at once (ShapeInvert is the source less
  // the shape).
  if (whole) {
    Combine(handle, picture.shape.Bands(), ShapeSet);
    return;
  }
  Combine(handle, picture.shape.Shown(), ShapeUnion);
  // With alpha the pixels that leave the shape are cleared first, to
  // transparent, while they are still inside it.
  if (format_.alpha)
    picture.hiddenWaits = !picture.shape.Hidden().empty();
  else
    Combine(handle, picture.shape.Hidden(), ShapeSubtract);
}

void Presenter::FinishShape(Window handle, WindowPicture& picture) {
  if (picture.hiddenWaits) Combine(handle, picture.shape.Hidden(), ShapeSubtract);
  picture.hiddenWaits = false;
  if (!picture.shapeWaits) return;
  Combine(handle, picture.shape.Bands(), ShapeSet);
  picture.shapeWaits = false;
  picture.shaped = true;
}

void Presenter::BeforeMap(Window handle, WindowPicture& picture) {
  if (!format_.alpha || !picture.shaped) return;
  XShapeCombineMask(display_, handle, ShapeBounding, 0, 0, None, ShapeSet);
  picture.shaped = false;
  picture.shapeWaits = true;
}

bool Presenter::Mapped(Window handle, WindowPicture& picture) {
  if (picture.frame == None) return true;
  FinishShape(handle, picture);
  return false;
}

}  // namespace backend
