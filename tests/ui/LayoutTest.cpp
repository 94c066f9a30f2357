// The clock window's layout at two screen densities.
#include <gtest/gtest.h>

#include "tests/support/HeadlessRun.h"

using backend::HeadlessBackend;
using testing_support::HeadlessRun;
using testing_support::WindowOf;

namespace {

TEST(Layout, At96DpiTheStoredLayoutStands) {
  HeadlessRun run(96);
  run.script.Then([](HeadlessBackend& b) {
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
  run.script.Then([](HeadlessBackend& b) {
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

TEST(Layout, FittingMovesOnlyTheVisibleControls) {
  HeadlessRun run;
  run.script.Then([](HeadlessBackend& b) {
    // Without the picture the box of the controls starts at the label.
    Form1->Image1->SetVisible(false);
    EXPECT_EQ(Form1->Label1->BoundsRect().Left, 0);
    EXPECT_EQ(Form1->Label1->BoundsRect().Top, 0);
    EXPECT_EQ(Form1->Button1->BoundsRect(), TRect::FromSize(112 - 48, 128 - 64, 65, 41));
    EXPECT_EQ(Form1->Image1->BoundsRect(), TRect::FromSize(0, 0, 225, 232));
    b.Tap(backend::Key::Return);
  });
  run.Run();
}

// Any program may set the density the X server announces; one that no
// screen has is taken as 96, and no density makes the clock fail or read
// outside its buffers. At 192 dpi Close grows past the picture (from 112,128
// by 65,41 to 215,246 by 125,79) and the window with it.
struct DensityCase {
  int dpi;
  int textHeight;                 // of "0" in the window font, which the layout follows
  int width = 225, height = 232;  // the window, fitted to its controls
};

class Density : public testing::TestWithParam<DensityCase> {};

TEST_P(Density, TheClockStartsWithAFittingLayout) {
  HeadlessRun run(GetParam().dpi);
  run.script.Then([](HeadlessBackend& b) {
    EXPECT_EQ(Form1->TextHeight(), GetParam().textHeight);
    const auto& window = WindowOf(b, *Form1);
    EXPECT_EQ(window.bounds.width, GetParam().width);
    EXPECT_EQ(window.bounds.height, GetParam().height);
    EXPECT_TRUE(window.mapped);
    b.Tap(backend::Key::Return);
  });
  run.Run();
  EXPECT_TRUE(run.EndedByItself());
}

INSTANTIATE_TEST_SUITE_P(Screens, Density,
                         testing::Values(DensityCase{1, 13}, DensityCase{4, 13}, DensityCase{96, 13},
                                         DensityCase{192, 25, 340, 325}, DensityCase{5000, 13}),
                         [](const testing::TestParamInfo<DensityCase>& param) {
                           return "Dpi" + std::to_string(param.param.dpi);
                         });

}  // namespace
