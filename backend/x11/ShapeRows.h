// The see-through mask as the rectangles XShape takes: each row's runs of
// shown pixels, with identical neighbouring rows merged into one band, which
// keeps the request small for the round and mostly-solid shapes of a clock.
#pragma once

#include <cstdint>
#include <vector>

#include "backend/Backend.h"
#include "backend/x11/XHeaders.h"

namespace backend {

// A window's last shape, a byte a pixel. A tick changes the shape only where
// the text is, so only that part is read again, and only the pixels that
// were shown or hidden there need be sent.
class ShapeRows {
 public:
  // Takes in the part of the mask that may have changed (all of it when the
  // size changed). Returns true when the shape is new as a whole (first use,
  // new size) and must be set from Bands(); otherwise Shown() and Hidden()
  // hold the pixels that changed.
  bool Update(const Shape& shape);
  // Every rectangle of the shape, sorted by y, then x, in bands of equal y
  // and height (YXBanded order).
  std::vector<XRectangle> Bands() const;
  // In YXBanded order, as of the last Update.
  const std::vector<XRectangle>& Shown() const { return shown_; }
  const std::vector<XRectangle>& Hidden() const { return hidden_; }
  // Row y of the mask as last given (non-zero where shown; see Shape), when
  // the shape is `width` by `height` pixels; otherwise (no shape, another
  // size) nullptr.
  const std::uint8_t* Row(int y, int width, int height) const {
    if (width != width_ || height != height_ || shape_.empty()) return nullptr;
    return shape_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
  }

 private:
  int width_ = 0, height_ = 0;
  std::vector<std::uint8_t> shape_;  // the mask's bytes
  // The changed part's pixels that came and went; kept between updates so
  // that a tick allocates nothing.
  std::vector<std::uint8_t> cameRows_, wentRows_;
  std::vector<XRectangle> shown_, hidden_;
};

}  // namespace backend
