// Where windows have an alpha channel (a compositing desktop's 32-bit
// visual), the presented pixels are premultiplied 0xAARRGGBB words with
// alpha 0 exactly at the key colour and 255 everywhere else, and stay so
// tick after tick: the backend takes the alpha from the shape it was told
// of, so a shape change promised for too small a part shows here.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/support/Frame.h"
#include "tests/support/HeadlessRun.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/VirtualWallClock.h"
#include "tests/ui/PictureSupport.h"
#include "ui/core/Surface.h"

using backend::HeadlessBackend;
using testing_support::Frame;

namespace {

// What a window of these library pixels must show with an alpha channel.
Frame Premultiplied(const base::PixelBuffer& buffer) {
  Frame expected{buffer.Width(), buffer.Height(), {}, std::nullopt};
  const std::size_t size = static_cast<std::size_t>(buffer.Width()) * buffer.Height();
  for (std::size_t i = 0; i < size; ++i)
    expected.pixels.push_back(buffer.Data()[i] == clWhite ? 0u : 0xff000000u | buffer.Data()[i]);
  return expected;
}

Frame Presented(const HeadlessBackend::WindowState& window) {
  return {window.bounds.width, window.bounds.height, window.pixels, std::nullopt};
}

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

TEST(SeeThroughAlpha, TheClockIsTransparentExactlyAtWhiteThroughTicksThatChangeItsWidth) {
  testing_support::HeadlessRun run;
  run.backend.WithAlpha();
  testing_support::ScopedEnvironment environment;
  environment.Set("LC_ALL", "C");
  // The text grows and shrinks as the hour turns.
  testing_support::VirtualWallClock clock(run.backend, testing_support::TimeOfDay(12, 59, 57, 500));
  UseTimeSource useClock(clock);
  int checked = 0;
  for (int tick = 0; tick < 6; ++tick) {
    run.script.Then([&checked, tick](HeadlessBackend& b) {
      const Frame actual = Presented(testing_support::WindowOf(b, *Form1));
      const Frame expected = Premultiplied(Form1->Handle().Surface().Buffer());
      EXPECT_TRUE(testing_support::SameFrame(actual, expected, testing_support::FrameName()))
          << "tick " << tick;
      ++checked;
    });
    run.script.WaitFor(std::chrono::milliseconds(1000));
  }
  run.script.Then([](HeadlessBackend& b) { b.Tap(backend::Key::Return); });
  run.Run();
  EXPECT_TRUE(run.EndedByItself());
  EXPECT_EQ(checked, 6);
}

}  // namespace
