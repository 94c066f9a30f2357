// The clock's window on screens that offer a 32-bit visual with alpha (as
// every compositing desktop's does): its own pixels are transparent black
// exactly where it is see-through and opaque elsewhere, so a compositor
// that does not clip by the shape still shows what lies beneath. Without a
// compositor the shape alone decides; with one (picom) the composited
// screen shows the same; on a screen without such a visual the window has
// the screen's depth and looks as before.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <sstream>
#include <thread>

#include "tests/support/Eventually.h"
#include "tests/x11/ClockFixture.h"
#include "tests/x11/WindowBeneath.h"

namespace x11test {
namespace {

constexpr std::uint32_t kBeneath = 0xff00ff;

struct AlphaDesktop {
  const char* name;
  XServer::Visuals visuals;
  bool composited;  // openbox with picom
};

std::string AlphaDesktopName(const testing::TestParamInfo<AlphaDesktop>& desktop) { return desktop.param.name; }

class X11ClockAlphaTest : public testing::TestWithParam<AlphaDesktop> {
 protected:
  void SetUp() override {
    const AlphaDesktop& desktop = GetParam();
    if (const std::string error = server_.Start(desktop.composited, 24, desktop.visuals); !error.empty())
      GTEST_SKIP() << error;
    if (desktop.composited)
      if (const std::string error = server_.StartCompositor(); !error.empty()) GTEST_SKIP() << error;
    inspector_ = std::make_unique<Inspector>(server_.DisplayName());
    ASSERT_TRUE(inspector_->Connected());
  }

  // The clock over a window of one colour, once it shows.
  Inspector::Handle StartClockOverAWindow() {
    beneath_ =
        std::make_unique<WindowBeneath>(server_.DisplayName(), Point{0, 0}, Point{1024, 768}, kBeneath);
    if (!beneath_->Created()) return 0;
    program_ = std::make_unique<ProgramProcess>(CLOCK_PROGRAM, server_.DisplayName());
    Inspector::Handle window = 0;
    Eventually([&] {
      window = inspector_->FindClient(kClockTitle);
      return window != 0 && inspector_->Viewable(window) &&
             inspector_->ScreenPixel(kCloseButton.x, kCloseButton.y) != kBeneath;
    });
    return window;
  }

  static bool Eventually(const std::function<bool()>& done) {
    return testing_support::Eventually(done, 3s, 20ms);
  }

  // Where the window's own pixels and the screen disagree with the rule:
  // alpha 0 with no colour where the window beneath shows, alpha 255 with
  // the colour the screen shows everywhere else.
  std::string Mismatches(Inspector::Handle window) {
    const std::vector<std::uint32_t> own = inspector_->WindowPixels(window);
    const std::vector<std::uint32_t> screen =
        inspector_->ScreenArea(kClockPosition.x, kClockPosition.y, kClockSize.x, kClockSize.y);
    if (own.size() != screen.size() || own.empty()) return "the pixels could not be read";
    std::ostringstream report;
    int count = 0, seeThrough = 0;
    for (std::size_t i = 0; i < own.size(); ++i) {
      const bool shows = screen[i] != kBeneath;
      seeThrough += !shows;
      const std::uint32_t expected = shows ? 0xff000000u | screen[i] : 0u;
      if (own[i] != expected && count++ < 5)
        report << " at " << i % kClockSize.x << "," << i / kClockSize.x << std::hex << ": 0x" << own[i]
               << " instead of 0x" << expected << std::dec << ";";
    }
    // The cut-out and the corners make up several thousand pixels.
    if (seeThrough < 5000) return "only " + std::to_string(seeThrough) + " see-through pixels";
    return count == 0 ? "" : std::to_string(count) + " pixels, first" + report.str();
  }

  XServer server_;
  std::unique_ptr<Inspector> inspector_;
  std::unique_ptr<WindowBeneath> beneath_;
  std::unique_ptr<ProgramProcess> program_;
};

INSTANTIATE_TEST_SUITE_P(X11, X11ClockAlphaTest,
                         testing::Values(AlphaDesktop{"OpenboxPicom", XServer::Visuals::WithAlpha, true}),
                         AlphaDesktopName);

TEST_P(X11ClockAlphaTest, OwnPixelsAreTransparentExactlyWhereTheWindowBeneathShows) {
  const auto window = StartClockOverAWindow();
  ASSERT_NE(window, 0u);
  EXPECT_EQ(inspector_->Depth(window), 32);
  const auto pixel = [&](Point at) {
    const std::vector<std::uint32_t> own = inspector_->WindowPixels(window);
    return own.empty() ? 0xdeadu : own[static_cast<std::size_t>(at.y * kClockSize.x + at.x)];
  };
  EXPECT_EQ(pixel({3, 3}), 0u) << "a corner";
  EXPECT_EQ(pixel({60, 95}), 0u) << "the cut-out";
  EXPECT_EQ(pixel({20, 116}) >> 24, 0xffu) << "the disc";
  // Ticks turn letter pixels into see-through ones and back; none keeps
  // an earlier second's colour.
  for (int second = 0; second < 3; ++second) {
    std::string mismatches;
    EXPECT_TRUE(Eventually([&] { return (mismatches = Mismatches(window)).empty(); })) << mismatches;
    std::this_thread::sleep_for(1s);
  }
}

class X11ClockWithoutAlphaTest : public X11ClockAlphaTest {};

INSTANTIATE_TEST_SUITE_P(X11, X11ClockWithoutAlphaTest,
                         testing::Values(AlphaDesktop{"NoAlphaVisual", XServer::Visuals::WithoutAlpha, false},
                                         // The shape alone is right without a compositor.
                                         AlphaDesktop{"NoCompositor", XServer::Visuals::WithAlpha, false}),
                         AlphaDesktopName);

TEST_P(X11ClockWithoutAlphaTest, TheWindowHasTheScreensDepthAndTheShapeShowsTheWindowBeneath) {
  const auto window = StartClockOverAWindow();
  ASSERT_NE(window, 0u);
  EXPECT_EQ(inspector_->Depth(window), 24);
  EXPECT_TRUE(Eventually([&] {
    return inspector_->ScreenPixel(kClockPosition.x + 3, kClockPosition.y + 3) == kBeneath &&
           inspector_->ScreenPixel(kClockPosition.x + 60, kClockPosition.y + 95) == kBeneath;
  }));
  EXPECT_NE(inspector_->ScreenPixel(kClockPosition.x + 20, kClockPosition.y + 116), kBeneath);
}

}  // namespace
}  // namespace x11test
