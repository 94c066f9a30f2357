// The running clock on a screen whose windows have an alpha channel: tick
// after tick, also when the text's width changes as the hour turns, the
// presented pixels are premultiplied 0xAARRGGBB words, alpha 0 and no
// colour exactly where the picture is white, opaque elsewhere, but for the
// edges of the time's letters, drawn red over white: these keep only red,
// with their coverage (255 less their green) as alpha.
#include <gtest/gtest.h>

#include <cstdint>

#include "tests/support/Frame.h"
#include "tests/time/TimeDisplay.h"
#include "tests/ui/PictureSupport.h"

using backend::HeadlessBackend;
using testing_support::Frame;
using testing_support::TimeDisplayRun;
using testing_support::TimeOfDay;

namespace {

Frame Premultiplied(const base::PixelBuffer& buffer, const TRect& label) {
  Frame expected{buffer.Width(), buffer.Height(), {}, std::nullopt};
  for (int y = 0; y < buffer.Height(); ++y)
    for (int x = 0; x < buffer.Width(); ++x) {
      const TColor pixel = buffer.Pixel(x, y);
      const std::uint32_t coverage = 255 - ((pixel >> 8) & 0xff);
      if (pixel == clWhite)
        expected.pixels.push_back(0);
      else if (label.Contains({x, y}))
        expected.pixels.push_back(coverage << 24 | coverage << 16);
      else
        expected.pixels.push_back(0xff000000u | pixel);
    }
  return expected;
}

TEST(TickAlpha, TheClockIsTransparentExactlyAtWhiteThroughTicksThatChangeItsWidth) {
  TimeDisplayRun clock(TimeOfDay(12, 59, 57, 500), "C");
  clock.Backend().WithAlpha();
  int checked = 0;
  for (int tick = 0; tick < 6; ++tick) {
    clock.Then([&checked, &clock, tick](HeadlessBackend&) {
      const HeadlessBackend::WindowState& window = clock.Window();
      const Frame actual{window.bounds.width, window.bounds.height, window.pixels, std::nullopt};
      const Frame expected = Premultiplied(Form1->Handle().Surface().Buffer(), Form1->Label1->BoundsRect());
      EXPECT_TRUE(testing_support::SameFrame(actual, expected, testing_support::FrameName())) << "tick " << tick;
      ++checked;
    });
    clock.WaitFor(std::chrono::milliseconds(1000));
  }
  clock.Then([](HeadlessBackend& b) { b.Tap(backend::Key::Return); });
  clock.Run();
  EXPECT_EQ(checked, 6);
}

}  // namespace
