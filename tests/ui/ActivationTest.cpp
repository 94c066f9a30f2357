// Activation of the clock window: a press on an inactive clock activates it
// and puts the focus on Close; losing activation takes the focus (and its
// look) from Close until the clock is active again.
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/HeadlessRun.h"

using backend::HeadlessBackend;
using backend::Key;
using testing_support::HeadlessRun;
using testing_support::WindowOf;

namespace {

constexpr int kPictureX = 204 + 112, kPictureY = 204 + 200;  // a visible pixel of the disc below Close

// Another program's window takes the activation from the clock.
void ActivateAnotherWindow(HeadlessBackend& b) {
  const backend::WindowId other = b.CreateWindow({.bounds = {600, 500, 50, 50}, .title = "other"});
  b.Show(other, backend::ShowState::Normal);
}

std::vector<std::uint32_t> ButtonPixels(const HeadlessBackend& b) {
  const auto& window = WindowOf(b, *Form1);
  const TRect button = Form1->Button1->BoundsRect();
  std::vector<std::uint32_t> pixels;
  for (int y = button.Top; y < button.Bottom; ++y)
    for (int x = button.Left; x < button.Right; ++x)
      pixels.push_back(window.pixels[y * window.bounds.width + x]);
  return pixels;
}

TEST(Activation, APressOnAnInactiveClockActivatesItAndEnterThenClosesIt) {
  HeadlessRun run;
  run.script.Then([](HeadlessBackend& b) { ActivateAnotherWindow(b); });
  run.script.Then([](HeadlessBackend& b) {
    EXPECT_FALSE(Form1->Button1->Focused());
    b.Press(kPictureX, kPictureY);
    b.Release(kPictureX, kPictureY);
  });
  run.script.Then([](HeadlessBackend& b) {
    EXPECT_EQ(b.ActiveWindow(), Form1->Handle().BackendId());
    EXPECT_TRUE(Form1->Button1->Focused());
    b.Tap(Key::Return);
  });
  run.Run();
  EXPECT_TRUE(run.EndedByItself());
}

TEST(Activation, LosingActivationTakesTheFocusLookAndAHeldSpaceFromClose) {
  HeadlessRun run;
  std::vector<std::uint32_t> inactiveLook;
  run.script.Then([](HeadlessBackend& b) { ActivateAnotherWindow(b); });
  run.script.Then([&](HeadlessBackend& b) {
    EXPECT_FALSE(Form1->Button1->Focused());
    inactiveLook = ButtonPixels(b);
    b.Activate(Form1->Handle().BackendId());
  });
  run.script.Then([&](HeadlessBackend& b) {
    ASSERT_TRUE(Form1->Button1->Focused());
    EXPECT_NE(ButtonPixels(b), inactiveLook) << "the focused button looks focused";
    b.KeyDown(Key::Space);
  });
  run.script.Then([](HeadlessBackend& b) { ActivateAnotherWindow(b); });
  run.script.Then([&](HeadlessBackend& b) {
    // Neither focused nor pushed, and the release elsewhere clicks nothing.
    EXPECT_EQ(ButtonPixels(b), inactiveLook);
    b.KeyUp(Key::Space);
  });
  run.script.Then([](HeadlessBackend& b) { b.Activate(Form1->Handle().BackendId()); });
  run.script.Then([](HeadlessBackend&) { EXPECT_TRUE(Form1->Button1->Focused()); });
  run.Run();
  EXPECT_FALSE(run.EndedByItself());
}

}  // namespace
