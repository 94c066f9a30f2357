#include "ui/core/Surface.h"

#include "ui/core/BackendRect.h"

namespace core {

namespace {
backend::PixelView ViewOf(const base::PixelBuffer& buffer) {
  return {buffer.Data(), buffer.Width(), buffer.Height(), buffer.Width()};
}
}  // namespace

Surface::Surface(backend::Backend& backend, backend::WindowId window, int width, int height)
    : backend_(backend), window_(window), buffer_(width, height) {}

void Surface::Resize(int width, int height) {
  if (width == buffer_.Width() && height == buffer_.Height()) return;
  buffer_.Resize(width, height);
  presentedWhole_ = false;
  mask_.clear();
  Invalidate(buffer_.Bounds(), true);
}

void Surface::Invalidate(const TRect& area, bool erase) {
  const TRect inside = area.Intersect(buffer_.Bounds());
  if (inside.IsEmpty()) return;
  invalid_ = invalid_.Union(inside);
  eraseInvalid_ = eraseInvalid_ || erase;
}

Surface::PaintArea Surface::BeginPaint() {
  PaintArea painted{.area = invalid_, .erase = eraseInvalid_};
  invalid_ = {};
  eraseInvalid_ = false;
  // Once the screen shows the buffer, a small repaint sends only what it
  // really changed: a tick that turns one digit sends that digit.
  painted.compare = presentedWhole_ && painted.area.Width() * painted.area.Height() <= kMaxComparedPixels;
  if (painted.compare) buffer_.CopyArea(painted.area, before_);
  return painted;
}

void Surface::EndPaint(const PaintArea& painted) {
  const TRect changed = painted.compare ? buffer_.ChangedSince(painted.area, before_) : painted.area;
  // The shape goes first: the pixels it newly shows are then presented at once.
  if (!changed.IsEmpty() || !shapeSent_) UpdateShape(changed);
  if (changed.IsEmpty()) return;
  Present(changed);
  if (changed == buffer_.Bounds()) presentedWhole_ = true;
}

void Surface::Present(const TRect& area) {
  const backend::Rect dirty = ToBackendRect(area);
  backend_.Present(window_, ViewOf(buffer_), std::span(&dirty, 1));
}

void Surface::SetColorKey(std::optional<TColor> key) {
  colorKey_ = key;
  mask_.clear();
  shapeSent_ = false;
  // A colour-key window system needs no painted pixels to hide the key; a
  // mask-shaped window becomes rectangular at once, or shaped at the next paint.
  const backend::Shaping shaping = backend_.WindowShaping();
  if (shaping == backend::Shaping::ColorKey || (shaping == backend::Shaping::Mask && !key))
    backend_.SetShape(window_, {.key = key});
  Invalidate(buffer_.Bounds(), true);
}

bool Surface::Shows(TPoint point) const {
  if (!buffer_.Bounds().Contains(point)) return false;
  return mask_.empty() || mask_[static_cast<std::size_t>(point.Y) * buffer_.Width() + point.X];
}

void Surface::UpdateShape(const TRect& area) {
  // Where the window system cannot hide pixels, none is see-through.
  const backend::Shaping shaping = backend_.WindowShaping();
  if (!colorKey_ || shaping == backend::Shaping::Rectangular) return;
  bool changed = !shapeSent_;
  const auto size = static_cast<std::size_t>(buffer_.Width()) * buffer_.Height();
  if (mask_.size() != size) {
    mask_.assign(size, 0);
    changed = true;
  }
  const TRect region = changed ? buffer_.Bounds() : area;
  const TColor key = *colorKey_;
  for (int y = region.Top; y < region.Bottom; ++y) {
    const std::size_t first = static_cast<std::size_t>(y) * buffer_.Width() + region.Left;
    const TColor* pixel = buffer_.Data() + first;
    std::uint8_t* bit = mask_.data() + first;
    for (int x = region.Left; x < region.Right; ++x, ++pixel, ++bit) {
      const std::uint8_t shown = *pixel != key;
      changed |= *bit != shown;
      *bit = shown;
    }
  }
  if (!changed) return;
  shapeSent_ = true;
  // A window system that hides the key colour itself was told the key; the
  // mask still tells Shows where the window takes input.
  if (shaping == backend::Shaping::ColorKey) return;
  backend_.SetShape(window_, {.key = key,
                              .mask = mask_.data(),
                              .width = buffer_.Width(),
                              .height = buffer_.Height(),
                              .changed = ToBackendRect(region)});
}

}  // namespace core
