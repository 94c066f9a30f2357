// The see-through mask as the rectangles XShape takes: each row's runs of
// shown pixels, with identical neighbouring rows merged into one band, which
// keeps the request small for the round and mostly-solid shapes of a clock.
#pragma once

#include <vector>

#include "backend/Backend.h"
#include "backend/x11/XHeaders.h"

namespace backend {

// Sorted by y, then x, in bands of equal y and height (YXBanded order).
std::vector<XRectangle> MaskToBands(const MaskView& mask);

}  // namespace backend
