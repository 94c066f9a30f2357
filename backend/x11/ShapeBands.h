// The see-through mask as the rectangles XShape takes: each row's runs of
// shown pixels, with identical neighbouring rows merged into one band, which
// keeps the request small for the round and mostly-solid shapes of a clock.
#pragma once

#include <utility>
#include <vector>

#include "backend/Backend.h"
#include "backend/x11/XHeaders.h"

namespace backend {

// The runs of a window's last shape, row by row: a tick changes the shape
// only where the text is, so only those rows are read again.
class ShapeRows {
 public:
  // Takes in the mask's rows that may have changed (all of them when the
  // size changed).
  void Update(const MaskView& mask);
  // Sorted by y, then x, in bands of equal y and height (YXBanded order).
  std::vector<XRectangle> Bands() const;

 private:
  using Runs = std::vector<std::pair<int, int>>;  // start, length

  int width_ = 0;
  std::vector<Runs> rows_;
};

}  // namespace backend
