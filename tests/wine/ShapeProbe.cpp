#include "tests/wine/ShapeProbe.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>

namespace winetest {

ShapeProbe::ShapeProbe(const std::string& displayName, unsigned long window) {
  Display* display = XOpenDisplay(displayName.c_str());
  if (display == nullptr) return;
  Bool boundingShaped = False, clipShaped = False;
  int x = 0, y = 0, clipX = 0, clipY = 0;
  unsigned width = 0, height = 0, clipWidth = 0, clipHeight = 0;
  XShapeQueryExtents(display, window, &boundingShaped, &x, &y, &width, &height, &clipShaped, &clipX, &clipY,
                     &clipWidth, &clipHeight);
  shaped_ = boundingShaped;
  int count = 0, ordering = 0;
  if (XRectangle* rectangles = XShapeGetRectangles(display, window, ShapeBounding, &count, &ordering)) {
    for (int i = 0; i < count; ++i)
      boxes_.push_back({rectangles[i].x, rectangles[i].y, rectangles[i].width, rectangles[i].height});
    XFree(rectangles);
  }
  XCloseDisplay(display);
}

bool ShapeProbe::Contains(int x, int y) const {
  for (const Box& box : boxes_)
    if (x >= box.x && x < box.x + box.width && y >= box.y && y < box.y + box.height) return true;
  return false;
}

}  // namespace winetest
