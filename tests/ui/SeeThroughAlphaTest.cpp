// Where windows have an alpha channel (a compositing desktop's 32-bit
// visual), the presented pixels are premultiplied 0xAARRGGBB words with
// alpha 0 exactly at the key colour and 255 everywhere else, and stay so
// after each repaint: the backend takes the alpha from the shape it was
// told of, so a shape change promised for too small a part shows here.
// (The clock through its ticks: tests/time/TickAlphaTest.cpp.)
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "backend/headless/HeadlessBackend.h"
#include "ui/core/Surface.h"

using backend::HeadlessBackend;

namespace {

TEST(SeeThroughAlpha, KeyPixelsAreTransparentBlackAndTheRestOpaqueAfterEachRepaint) {
  HeadlessBackend backend;
  backend.WithAlpha();
  const backend::WindowId window = backend.CreateWindow({.bounds = {0, 0, 6, 3}});
  core::Surface surface(backend, window, 6, 3);
  surface.SetColorKey(clWhite);
  surface.Paint([](core::Canvas& canvas, bool) {
    canvas.FillRect({0, 0, 3, 3}, clWhite);
    canvas.FillRect({3, 0, 6, 3}, clRed);
  });
  const std::vector<std::uint32_t> row{0, 0, 0, 0xffff0000, 0xffff0000, 0xffff0000};
  std::vector<std::uint32_t> expected;
  for (int y = 0; y < 3; ++y) expected.insert(expected.end(), row.begin(), row.end());
  EXPECT_EQ(backend.Window(window)->pixels, expected);
  // A repaint inside that turns white to black and red to white.
  surface.Invalidate({2, 1, 4, 2}, false);
  surface.Paint([](core::Canvas& canvas, bool) {
    canvas.FillRect({2, 1, 3, 2}, clBlack);
    canvas.FillRect({3, 1, 4, 2}, clWhite);
  });
  expected[6 + 2] = 0xff000000;  // opaque black, not see-through
  expected[6 + 3] = 0;
  EXPECT_EQ(backend.Window(window)->pixels, expected);
}

}  // namespace
