/*
 * Translates drawing from a window's coordinates to those of the shared buffer by adding origin_,
 * and limits it to clip_, which is kept in buffer coordinates.
 */
#include "ui/core/Canvas.h"

#include "ui/text/ResolvedFont.h"

namespace core {

Canvas::Canvas(base::PixelBuffer& target, TPoint origin, const TRect& clip, std::vector<TextInk>* inks)
    : target_(target), origin_(origin), clip_(clip.Intersect(target.Bounds())), inks_(inks) {}

// With the origin at (10, 5), a part at (20, 30) gets its origin at (30, 35). The clip can only
// shrink, so nested parts never draw outside their parent's area.
Canvas Canvas::Sub(const TRect& part) const {
  TRect inBuffer = part.Offset(origin_.X, origin_.Y);
  return Canvas(target_, {inBuffer.Left, inBuffer.Top}, clip_.Intersect(inBuffer), inks_);
}

void Canvas::FillRect(const TRect& rect, TColor color) {
  target_.FillRect(rect.Offset(origin_.X, origin_.Y).Intersect(clip_), color);
}

void Canvas::SetPixel(int x, int y, TColor color) {
  TPoint p{x + origin_.X, y + origin_.Y};
  if (clip_.Contains(p)) target_.SetPixel(p.X, p.Y, color);
}

// Reading is bounded by the buffer, not the clip; outside the buffer it gives white.
TColor Canvas::Pixel(int x, int y) const {
  TPoint p{x + origin_.X, y + origin_.Y};
  return target_.Bounds().Contains(p) ? target_.Pixel(p.X, p.Y) : clWhite;
}

void Canvas::HorizontalLine(int x1, int x2, int y, TColor color) { FillRect({x1, y, x2, y + 1}, color); }

void Canvas::VerticalLine(int x, int y1, int y2, TColor color) { FillRect({x, y1, x + 1, y2}, color); }

void Canvas::TextOut(const text::ResolvedFont& font, int x, int y, std::string_view text, TColor color,
                     std::optional<std::size_t> underlinedChar, std::optional<TColor> background) {
  font.Draw(target_, x + origin_.X, y + origin_.Y, text, color, clip_, underlinedChar, background);
  // Notes the whole clip area, not just the text's box, as the background promise covers all of
  // it.
  if (background && inks_ != nullptr && !clip_.IsEmpty()) inks_->push_back({clip_, color, *background});
}

}  // namespace core
