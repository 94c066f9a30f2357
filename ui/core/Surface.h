// The composed picture of a top-level window: its pixel buffer, the area
// waiting to be repainted, the see-through mask that the colour key gives,
// and what the screen has been given of it. Painting goes through the
// surface so that only changed pixels are presented and the shape is sent
// only when it changed, before the pixels it newly shows.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "backend/Backend.h"
#include "base/PixelBuffer.h"
#include "ui/core/Canvas.h"

namespace core {

class Surface {
 public:
  Surface(backend::Backend& backend, backend::WindowId window, int width, int height);

  const base::PixelBuffer& Buffer() const { return buffer_; }
  // Keeps the pixels both sizes share; everything is repainted and sent again.
  void Resize(int width, int height);

  // Marks an area for repainting; erase asks for the background to be filled first.
  void Invalidate(const TRect& area, bool erase);
  bool NeedsPaint() const { return !invalid_.IsEmpty(); }
  // Repaints the invalid area with paint(canvas, erase), then sends the shape
  // and the pixels that changed.
  template <class PaintFunction>
  void Paint(PaintFunction&& paint);
  // Sends an area again, as the window system asks after exposing it.
  void Present(const TRect& area);

  // The see-through colour; none makes the window rectangular.
  void SetColorKey(std::optional<TColor> key);
  // Whether a point of the window is shown and takes input.
  bool Shows(TPoint point) const;

 private:
  struct PaintArea {
    TRect area;
    bool erase = false;
    bool compare = false;  // what the area held was kept for comparing
  };
  PaintArea BeginPaint();
  void EndPaint(const PaintArea& painted);
  void UpdateShape(const TRect& area);

  // Repaints up to this size are compared with what they replace.
  static constexpr int kMaxComparedPixels = 16384;

  backend::Backend& backend_;
  backend::WindowId window_;
  base::PixelBuffer buffer_;
  TRect invalid_;
  bool eraseInvalid_ = false;
  std::vector<TColor> before_;  // the pixels a repaint replaces
  std::optional<TColor> colorKey_;
  std::vector<std::uint8_t> mask_;  // as Shape's
  std::vector<TextInk> inks_;       // of the last paint
  TColor ink_ = 0;                  // of the letters drawn over the key colour
  bool shapeSent_ = false;
  // The screen has been given the whole buffer since its size last changed.
  bool presentedWhole_ = false;
};

template <class PaintFunction>
void Surface::Paint(PaintFunction&& paint) {
  const PaintArea painted = BeginPaint();
  Canvas canvas(buffer_, {0, 0}, painted.area, &inks_);
  paint(canvas, painted.erase);
  EndPaint(painted);
}

}  // namespace core
