// The running clock on a screen whose windows have an alpha channel: tick
// after tick, also when the text's width changes as the hour turns, the
// presented pixels are premultiplied 0xAARRGGBB words, alpha 0 and no
// colour exactly where the picture is white and opaque elsewhere.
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

Frame Premultiplied(const base::PixelBuffer& buffer) {
  Frame expected{buffer.Width(), buffer.Height(), {}, std::nullopt};
  const std::size_t size = static_cast<std::size_t>(buffer.Width()) * buffer.Height();
  for (std::size_t i = 0; i < size; ++i)
    expected.pixels.push_back(buffer.Data()[i] == clWhite ? 0u : 0xff000000u | buffer.Data()[i]);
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
      const Frame expected = Premultiplied(Form1->Handle().Surface().Buffer());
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
