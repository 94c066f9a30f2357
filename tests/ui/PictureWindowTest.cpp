// The real clock on the headless backend: the composed frame follows the
// picture, the see-through mask is exactly the white pixels, and presses go
// to the clock on orange and beneath it everywhere else.
#include <gtest/gtest.h>

#include <memory>

#include "tests/support/HeadlessRun.h"
#include "tests/support/StoredLayout.h"
#include "tests/ui/PictureSupport.h"
#include "ui/graphics/Bitmap.h"

using backend::HeadlessBackend;
using testing_support::HeadlessRun;
using testing_support::WindowOf;

namespace {

constexpr int kAt = 204;  // where the clock opens

class PictureWindow : public testing::Test {
 protected:
  // Presses and releases at a point of the clock, and checks in the next step where it went.
  static void PressAt(HeadlessRun& run, TPoint p, bool reachesTheClock) {
    auto before = std::make_shared<int>();
    run.script.Then([p, before](HeadlessBackend& b) {
      *before = b.InputBeneath();
      b.Press(kAt + p.X, kAt + p.Y);
    });
    run.script.Then([p, reachesTheClock](HeadlessBackend& b) {
      EXPECT_EQ(IsDragging, reachesTheClock) << "at " << p.X << "," << p.Y;
      if (reachesTheClock) {
        EXPECT_EQ((TPoint{GrabX, GrabY}), p);
      }
      b.Release(kAt + p.X, kAt + p.Y);
    });
    run.script.Then([p, before, reachesTheClock](HeadlessBackend& b) {
      EXPECT_EQ(b.InputBeneath(), *before + (reachesTheClock ? 0 : 2)) << "at " << p.X << "," << p.Y;
      EXPECT_FALSE(IsDragging);
    });
  }
};

TEST_F(PictureWindow, WhiteWhereThePictureIsBlackOrangeWhereOrangeRedLettersInTheCutOut) {
  HeadlessRun run;
  run.script.Then([](HeadlessBackend& b) {
    EXPECT_GT(testing_support::ExpectClockFrame(b, testing_support::StoredPictureBlock(), clBlack), 40);
    const int textHeight = testing_support::MeasuredTextHeight();
    if (textHeight != testing_support::kStoredTextHeight) {
      GTEST_SKIP() << "the window font measures " << textHeight << " pixels here, not the "
                   << testing_support::kStoredTextHeight
                   << " the layout was made for, so the form moves the label";
    }
    TRect label = Form1->Label1->BoundsRect();
    EXPECT_EQ(label.Intersect({46, 44, 182, 106}), label) << "the label lies in the cut-out";
  });
  run.Run();
}

TEST_F(PictureWindow, TheMaskIsSeeThroughExactlyAtWhitePixelsWhereTheDesktopShows) {
  HeadlessRun run;
  run.script.Then([](HeadlessBackend& b) {
    testing_support::Frame actual = testing_support::Frame::Of(WindowOf(b, *Form1));
    ASSERT_TRUE(actual.shape.has_value());
    testing_support::Frame keyed = actual;
    for (std::size_t i = 0; i < keyed.pixels.size(); ++i) (*keyed.shape)[i] = keyed.pixels[i] != clWhite;
    EXPECT_TRUE(testing_support::SameFrame(actual, keyed, testing_support::FrameName()));
    // The button is shown whole.
    const TRect button = Form1->Button1->BoundsRect();
    for (int y = button.Top; y < button.Bottom; ++y) {
      for (int x = button.Left; x < button.Right; ++x)
        EXPECT_NE((*actual.shape)[static_cast<std::size_t>(y) * actual.width + x], 0) << x << "," << y;
    }
    // Over a blue desktop, the see-through parts show blue.
    constexpr TColor kBlue = RgbColor(0, 0, 255);
    EXPECT_EQ(b.ScreenPixel(kAt + 10, kAt + 10, kBlue), kBlue);
    EXPECT_EQ(b.ScreenPixel(kAt + 140, kAt + 132, kBlue), actual.pixels[132 * 225 + 140]);
  });
  run.Run();
}

TEST_F(PictureWindow, PressesOnSeeThroughPixelsGoBeneathAndOnOrangeReachTheClock) {
  HeadlessRun run;
  // A corner, the ring around the disc, the ring along the cut-out, inside the cut-out.
  for (TPoint p : {TPoint{1, 1}, TPoint{10, 10}, TPoint{7, 116}, TPoint{46, 75}, TPoint{170, 100}})
    PressAt(run, p, false);
  // Orange next to the ring, inside the disc, below the button.
  for (TPoint p : {TPoint{8, 116}, TPoint{30, 60}, TPoint{112, 200}}) PressAt(run, p, true);
  // The label's background right of its text.
  TRect label = TRect::FromSize(48, 64, 46, 22);
  PressAt(run, {label.Right - 1, label.Bottom - 1}, false);
  run.Run();
}

TEST_F(PictureWindow, WithAnotherBottomLeftColourTheBlackPartsAreDrawnAndVisible) {
  std::vector<std::byte> block = testing_support::StoredPictureBlock();
  constexpr std::byte kDarkGreen{2};  // (0, 128, 0)
  block[testing_support::PixelIndexAt(0, 231)] = kDarkGreen;
  std::string description = testing_support::DescriptionWithPicture(block);
  ui::ResourceTable resources = testing_support::ResourcesWith(description);
  HeadlessRun run;
  run.script.Then([&](HeadlessBackend& b) {
    EXPECT_GT(testing_support::ExpectClockFrame(b, block, RgbColor(0, 128, 0)), 40);
    const auto& window = WindowOf(b, *Form1);
    EXPECT_EQ(window.pixels[0], clBlack);
    EXPECT_NE((*window.shape)[0], 0);
    EXPECT_EQ(window.pixels[231 * 225], clWhite);
  });
  // The corner, the ring and the cut-out now take the press; the green pixel does not.
  for (TPoint p : {TPoint{1, 1}, TPoint{7, 116}, TPoint{170, 100}}) PressAt(run, p, true);
  PressAt(run, {0, 231}, false);
  run.Run(resources);
}

TEST_F(PictureWindow, ThePictureMaskIsBuiltOnceForAllPaints) {
  HeadlessRun run;
  run.script.Then([](HeadlessBackend&) { Form1->Invalidate(); });
  run.script.Then([](HeadlessBackend&) { Form1->Label1->SetCaption("12:34:56"); });
  run.script.Then([](HeadlessBackend& b) {
    auto* bitmap = dynamic_cast<TBitmap*>(Form1->Image1->Picture().Graphic());
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->MaskBuilds(), 1);
    EXPECT_GE(WindowOf(b, *Form1).presents, 3);
  });
  run.Run();
}

TEST_F(PictureWindow, AnUnreadablePictureStopsTheStartWithItsOwnMessage) {
  std::vector<std::byte> block = testing_support::StoredPictureBlock();
  block[testing_support::kBmpAt] = std::byte{'X'};
  std::string description = testing_support::DescriptionWithPicture(block);
  ui::ResourceTable resources = testing_support::ResourcesWith(description);
  HeadlessRun run;
  std::string shown = run.RunToStartUpFailure(resources);
  EXPECT_EQ(shown, "Bitmap image is not valid.");
  EXPECT_TRUE(run.EndedByItself());
  EXPECT_EQ(run.exitCode, 0);
}

}  // namespace
