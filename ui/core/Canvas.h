// Drawing into a window's part of its top-level pixel buffer. Coordinates are
// the window's own; everything is clipped to the area being painted.
#pragma once

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "base/PixelBuffer.h"

namespace text {
class ResolvedFont;
}

namespace core {

// Text drawn where every pixel showed one background colour (buffer
// coordinates): a pixel there of neither colour is the edge of a letter,
// drawn with the coverage its distance from the two colours tells.
struct TextInk {
  TRect area;
  TColor color;
  TColor background;
};

class Canvas {
 public:
  // origin: where the window's (0, 0) lies in the buffer; clip: buffer
  // coordinates; inks: where text drawn over a background is noted, if anywhere.
  Canvas(base::PixelBuffer& target, TPoint origin, const TRect& clip, std::vector<TextInk>* inks = nullptr);

  // The area being painted, in the window's coordinates.
  TRect ClipRect() const { return clip_.Offset(-origin_.X, -origin_.Y); }
  // A canvas for a part of this window, with (0, 0) at the part's top-left and
  // clipped to it as well.
  Canvas Sub(const TRect& part) const;

  void FillRect(const TRect& rect, TColor color);
  void SetPixel(int x, int y, TColor color);
  // Sets the `count` pixels of row y from x on, each to pixelAt(i) for its
  // index i from x; pictures are drawn a row at a time through this.
  template <typename PixelAt>
  void SetPixels(int x, int y, int count, PixelAt&& pixelAt);
  TColor Pixel(int x, int y) const;
  void HorizontalLine(int x1, int x2, int y, TColor color);  // x2 exclusive
  void VerticalLine(int x, int y1, int y2, TColor color);    // y2 exclusive
  // Draws one line of text with its line box's top-left at (x, y); a
  // background promises that the whole clip area shows that colour.
  void TextOut(const text::ResolvedFont& font, int x, int y, std::string_view text, TColor color,
               std::optional<std::size_t> underlinedChar = std::nullopt,
               std::optional<TColor> background = std::nullopt);

 private:
  base::PixelBuffer& target_;
  TPoint origin_;
  TRect clip_;
  std::vector<TextInk>* inks_;
};

template <typename PixelAt>
void Canvas::SetPixels(int x, int y, int count, PixelAt&& pixelAt) {
  const int row = y + origin_.Y;
  if (row < clip_.Top || row >= clip_.Bottom) return;
  const int start = x + origin_.X;
  const int left = std::max(start, clip_.Left), right = std::min(start + count, clip_.Right);
  std::uint32_t* out =
      target_.Data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(target_.Width());
  for (int at = left; at < right; ++at) out[at] = pixelAt(at - start);
}

}  // namespace core
