/*
 * Works out which columns of a row the disc's ellipse spans and whether a pixel lies in the
 * rounded cut-out.
 */
#include "tools/picture/Artwork.h"

#include <algorithm>
#include <cmath>

namespace picture {

Span EllipseSpan(int row) {
  if (row < kTopRow || row > kBottomRow) return {};
  double t = (row - kCentreY) / kHalfHeight;
  double w = kHalfWidth * std::sqrt(1 - t * t);
  return {static_cast<int>(std::ceil(kCentreX - w)), static_cast<int>(std::floor(kCentreX + w))};
}

bool InCutOut(int x, int y) {
  if (y < kCutTop || y > kCutBottom) return false;
  // Row 44 is 0 from the edge, so its inset of 6 leaves columns 52 to 175.
  int fromEdge = std::min(y - kCutTop, kCutBottom - y);
  int inset = fromEdge < static_cast<int>(kCutInsets.size()) ? kCutInsets[fromEdge] : 0;
  return x >= kCutLeft + inset && x <= kCutRight - inset;
}

}  // namespace picture
