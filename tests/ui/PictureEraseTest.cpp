// What the label leaves behind when it narrows or moves: the area is erased
// to white and the picture drawn again, so it is see-through in the cut-out
// and orange over the disc, with no old letters left.
#include <gtest/gtest.h>

#include "tests/support/HeadlessRun.h"
#include "tests/ui/PictureSupport.h"

using backend::HeadlessBackend;
using testing_support::HeadlessRun;

namespace {

constexpr TRect kCutOut{46, 44, 182, 106};

void ExpectPictureFrame(const HeadlessBackend& b) {
  EXPECT_GT(testing_support::ExpectClockFrame(b, testing_support::StoredPictureBlock(), clBlack), 0);
}

TEST(PictureErase, ALabelThatNarrowsLeavesNoOldPixels) {
  HeadlessRun run;
  // Wider than the cut-out, so that the label's white cuts into the disc.
  run.script.Then([](HeadlessBackend&) { Form1->Label1->SetCaption("WWWWWWWWW"); });
  run.script.Then([](HeadlessBackend& b) {
    TRect label = Form1->Label1->BoundsRect();
    EXPECT_GT(label.Right, kCutOut.Right);
    EXPECT_LE(label.Right, 225);
    ExpectPictureFrame(b);
    Form1->Label1->SetCaption("1");
  });
  run.script.Then([](HeadlessBackend& b) {
    EXPECT_LT(Form1->Label1->BoundsRect().Right, kCutOut.Right);
    ExpectPictureFrame(b);
  });
  run.Run();
}

TEST(PictureErase, ALabelThatMovesOverTheDiscAndBackLeavesNoOldPixels) {
  HeadlessRun run;
  run.script.Then([](HeadlessBackend&) { Form1->Label1->SetTop(170); });
  run.script.Then([](HeadlessBackend& b) {
    ExpectPictureFrame(b);
    Form1->Label1->SetTop(64);
  });
  run.script.Then([](HeadlessBackend& b) { ExpectPictureFrame(b); });
  run.Run();
}

}  // namespace
