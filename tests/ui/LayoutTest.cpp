// The clock window's layout at two screen densities.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/HeadlessRun.h"
#include "tests/support/StoredLayout.h"

using backend::HeadlessBackend;
using testing_support::HeadlessRun;
using testing_support::MeasuredTextHeight;
using testing_support::Scaled;
using testing_support::WindowOf;

namespace {

TEST(Layout, At96DpiTheStoredLayoutStands) {
  HeadlessRun run(96);
  run.script.Then([](HeadlessBackend& b) {
    EXPECT_EQ(Form1->Button1->BoundsRect(), Scaled(TRect::FromSize(112, 128, 65, 41)));
    EXPECT_EQ(Form1->Label1->Left(), Scaled(48));
    EXPECT_EQ(Form1->Label1->Top(), Scaled(64));
    EXPECT_EQ(Form1->Image1->BoundsRect(), TRect::FromSize(0, 0, 225, 232));
    EXPECT_EQ(Form1->TextHeight(), MeasuredTextHeight());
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
    EXPECT_EQ(Form1->TextHeight(), MeasuredTextHeight());  // 16 with FreeType
    EXPECT_GT(Form1->TextHeight(), 13);
    EXPECT_EQ(Form1->Button1->BoundsRect(), Scaled(TRect::FromSize(112, 128, 65, 41)));
    EXPECT_EQ(Form1->Label1->Left(), Scaled(48));
    EXPECT_EQ(Form1->Label1->Top(), Scaled(64));
    EXPECT_EQ(Form1->Label1->Font().Height(), Scaled(-19));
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
    const TRect button = Scaled(TRect::FromSize(112, 128, 65, 41));
    EXPECT_EQ(Form1->Button1->BoundsRect(), button.Offset(-Scaled(48), -Scaled(64)));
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
  int fontHeight;  // the window font's, after the density
};

class Density : public testing::TestWithParam<DensityCase> {};

TEST_P(Density, TheClockStartsWithAFittingLayout) {
  HeadlessRun run(GetParam().dpi);
  run.script.Then([](HeadlessBackend& b) {
    EXPECT_EQ(Form1->Font().Height(), GetParam().fontHeight);
    EXPECT_EQ(Form1->TextHeight(), MeasuredTextHeight());
    // The window is the picture's size, or Close's far corner where that lies beyond it.
    const auto& window = WindowOf(b, *Form1);
    EXPECT_EQ(window.bounds.width, std::max(225, Scaled(112 + 65)));
    EXPECT_EQ(window.bounds.height, std::max(232, Scaled(128 + 41)));
    EXPECT_TRUE(window.mapped);
    b.Tap(backend::Key::Return);
  });
  run.Run();
  EXPECT_TRUE(run.EndedByItself());
}

INSTANTIATE_TEST_SUITE_P(Screens, Density,
                         testing::Values(DensityCase{1, -11}, DensityCase{4, -11}, DensityCase{96, -11},
                                         DensityCase{192, -22}, DensityCase{5000, -11}),
                         [](const testing::TestParamInfo<DensityCase>& param) {
                           return "Dpi" + std::to_string(param.param.dpi);
                         });

}  // namespace
