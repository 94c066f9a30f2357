// The clock window's layout at two screen densities, and what it shows.
#include <gtest/gtest.h>

#include "base/PixelBuffer.h"
#include "tests/support/HeadlessRun.h"

using backend::HeadlessBackend;
using testing_support::HeadlessRun;
using testing_support::WindowOf;

namespace {

TEST(Layout, At96DpiTheStoredLayoutStands) {
  HeadlessRun run(96);
  run.backend.Then([](HeadlessBackend& b) {
    EXPECT_EQ(Form1->Button1->BoundsRect(), TRect::FromSize(112, 128, 65, 41));
    EXPECT_EQ(Form1->Label1->BoundsRect(), TRect::FromSize(48, 64, 46, 22));
    EXPECT_EQ(Form1->Image1->BoundsRect(), TRect::FromSize(0, 0, 225, 232));
    EXPECT_EQ(Form1->TextHeight(), 13);
    const auto& window = WindowOf(b, *Form1);
    EXPECT_EQ(window.bounds.width, 225);
    EXPECT_EQ(window.bounds.height, 232);
  });
  run.Run();
}

TEST(Layout, At120DpiTheControlsGrowWithTheWindowFontButThePictureAndWindowDoNot) {
  HeadlessRun run(120);
  run.backend.Then([](HeadlessBackend& b) {
    EXPECT_EQ(Form1->Font().Height(), -14);
    EXPECT_EQ(Form1->TextHeight(), 16);
    EXPECT_EQ(Form1->Button1->BoundsRect(), TRect::FromSize(138, 158, 80, 50));
    EXPECT_EQ(Form1->Label1->Left(), 59);
    EXPECT_EQ(Form1->Label1->Top(), 79);
    EXPECT_EQ(Form1->Label1->Font().Height(), -23);
    EXPECT_EQ(Form1->Image1->BoundsRect(), TRect::FromSize(0, 0, 225, 232));
    const auto& window = WindowOf(b, *Form1);
    EXPECT_EQ(window.bounds.x, 204);
    EXPECT_EQ(window.bounds.y, 204);
    EXPECT_EQ(window.bounds.width, 225);
    EXPECT_EQ(window.bounds.height, 232);
  });
  run.Run();
}

TEST(Layout, ShowsRedTimeOnSeeThroughWhiteAndTheButtonAndOnlyWhiteIsSeeThrough) {
  HeadlessRun run;
  run.backend.Then([](HeadlessBackend& b) {
    const auto& window = WindowOf(b, *Form1);
    ASSERT_TRUE(window.shape.has_value());
    TRect label = Form1->Label1->BoundsRect();
    TRect button = Form1->Button1->BoundsRect();
    int red = 0;
    for (int y = 0; y < window.bounds.height; ++y) {
      for (int x = 0; x < window.bounds.width; ++x) {
        TColor pixel = window.pixels[static_cast<std::size_t>(y) * window.bounds.width + x];
        bool shown = (*window.shape)[static_cast<std::size_t>(y) * window.bounds.width + x] != 0;
        ASSERT_EQ(shown, pixel != clWhite) << "mask at " << x << "," << y;
        if (button.Contains({x, y})) {
          EXPECT_NE(pixel, clWhite) << "button at " << x << "," << y;
        } else if (label.Contains({x, y})) {
          // Red letters blended over white: full red, equal green and blue.
          EXPECT_EQ(pixel >> 16, 255u) << x << "," << y;
          EXPECT_EQ((pixel >> 8) & 0xFF, pixel & 0xFF) << x << "," << y;
          red += pixel == clRed;
        }
      }
    }
    EXPECT_GT(red, 40);
    // Over a blue desktop, the see-through parts show blue.
    constexpr TColor kBlue = RGB(0, 0, 255);
    EXPECT_EQ(b.ScreenPixel(204 + 10, 204 + 10, kBlue), kBlue);
    EXPECT_EQ(b.ScreenPixel(204 + 140, 204 + 132, kBlue), WindowOf(b, *Form1).pixels[132 * 225 + 140]);
  });
  run.Run();
}

TEST(Layout, PressesOnSeeThroughPixelsReachWhatIsBeneath) {
  HeadlessRun run;
  run.backend.Then([](HeadlessBackend& b) {
    b.Press(204 + 10, 204 + 10);
    b.Release(204 + 10, 204 + 10);
  });
  run.backend.Then([](HeadlessBackend& b) { EXPECT_EQ(b.InputBeneath(), 2); });
  run.Run();
}

}  // namespace
