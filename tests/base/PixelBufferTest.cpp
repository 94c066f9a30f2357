// What a repaint changed, found by comparing with a copy: the smallest
// rectangle around every pixel that differs, wherever the differences lie.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "base/PixelBuffer.h"

namespace base {
namespace {

// The area compared lies inside a larger buffer, as a label lies on its window.
constexpr TRect kArea{5, 3, 5 + 41, 3 + 12};

// The rectangle around the changed pixels, worked out one pixel at a time.
TRect Around(const std::vector<TPoint>& changed) {
  TRect around;
  for (TPoint p : changed) around = around.Union({p.X, p.Y, p.X + 1, p.Y + 1});
  return around;
}

TRect ChangedAfter(const std::vector<TPoint>& changed) {
  PixelBuffer buffer(60, 20, clWhite);
  std::vector<TColor> copy;
  buffer.CopyArea(kArea, copy);
  for (TPoint p : changed) buffer.SetPixel(p.X, p.Y, clRed);
  return buffer.ChangedSince(kArea, copy);
}

TEST(PixelBufferChangedSince, FindsTheRectangleAroundTheChangedPixels) {
  const std::vector<std::vector<TPoint>> cases = {
      {},
      {{5, 3}},                                   // the first pixel
      {{45, 14}},                                 // the last
      {{20, 6}, {21, 6}, {20, 7}},                // one digit
      {{30, 5}, {6, 9}},                          // a later row reaches further left
      {{10, 5}, {44, 9}},                         // further right
      {{10, 5}, {44, 9}, {5, 12}, {25, 14}},      // both, and lower
      {{25, 4}, {25, 13}},                        // rows between without a difference
      {{26, 8}, {7, 8}, {43, 8}},                 // one row, differences far apart
  };
  for (const auto& changed : cases) EXPECT_EQ(ChangedAfter(changed), Around(changed));
}

TEST(PixelBufferChangedSince, AgreesWithAPixelByPixelSearchOnRandomChanges) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> column(kArea.Left, kArea.Right - 1), row(kArea.Top, kArea.Bottom - 1),
      count(1, 6);
  for (int i = 0; i < 2000; ++i) {
    std::vector<TPoint> changed(static_cast<std::size_t>(count(random)));
    for (TPoint& p : changed) p = {column(random), row(random)};
    ASSERT_EQ(ChangedAfter(changed), Around(changed)) << "case " << i;
  }
}

}  // namespace
}  // namespace base
