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

}  // namespace
