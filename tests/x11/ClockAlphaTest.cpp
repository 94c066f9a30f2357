// The clock's window on screens that offer a 32-bit visual with alpha (as
// every compositing desktop's does): its own pixels, as a compositor is
// given them, are transparent black exactly where it is see-through, also
// where an earlier second's text was, and opaque elsewhere but for the
// time's letters' edges, so a compositor that does not clip by the shape
// still shows what lies beneath, and no old digit. Without a
// compositor the shape alone decides; with one (picom) the composited
// screen shows the same; on a screen without such a visual the window has
// the screen's depth and looks as before.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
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
  bool composited;     // picom runs
  bool windowManager;  // openbox runs
};

std::string AlphaDesktopName(const testing::TestParamInfo<AlphaDesktop>& desktop) { return desktop.param.name; }

class X11ClockAlphaTest : public testing::TestWithParam<AlphaDesktop> {
 protected:
  void SetUp() override {
    const AlphaDesktop& desktop = GetParam();
    if (const std::string error = server_.Start(desktop.windowManager, 24, desktop.visuals); !error.empty())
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
  // premultiplied pixels, which the screen shows blended over the window
  // beneath; alpha 0 with no colour where that window shows through. The
  // window's own pixmap is read, which the shape does not clip, so a pixel
  // an earlier second drew and the shape has since hidden shows here.
  std::string Mismatches(Inspector::Handle window) {
    const std::vector<std::uint32_t> own = inspector_->WindowPixels(window);
    const std::vector<std::uint32_t> screen =
        inspector_->ScreenArea(kClockPosition.x, kClockPosition.y, kClockSize.x, kClockSize.y);
    if (own.size() != screen.size() || own.empty()) return "the pixels could not be read";
    std::ostringstream report;
    int count = 0, seeThrough = 0;
    for (std::size_t i = 0; i < own.size(); ++i) {
      seeThrough += own[i] == 0;
      if (!Premultiplied(own[i]) || !Near(screen[i], Over(own[i], kBeneath)))
        if (count++ < 5)
          report << " at " << i % kClockSize.x << "," << i / kClockSize.x << std::hex << ": own 0x" << own[i]
                 << " on screen 0x" << screen[i] << std::dec << ";";
    }
    // The cut-out and the corners make up several thousand pixels.
    if (seeThrough < 5000) return "only " + std::to_string(seeThrough) + " see-through pixels";
    return count == 0 ? "" : std::to_string(count) + " pixels, first" + report.str();
  }

  static std::uint32_t Channel(std::uint32_t pixel, int shift) { return (pixel >> shift) & 0xff; }
  static bool Premultiplied(std::uint32_t pixel) {
    return Channel(pixel, 16) <= Channel(pixel, 24) && Channel(pixel, 8) <= Channel(pixel, 24) &&
           Channel(pixel, 0) <= Channel(pixel, 24);
  }
  // A premultiplied pixel over an opaque one.
  static std::uint32_t Over(std::uint32_t pixel, std::uint32_t beneath) {
    std::uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8)
      out |= (Channel(pixel, shift) + (Channel(beneath, shift) * (255 - Channel(pixel, 24)) + 127) / 255)
             << shift;
    return out;
  }
  static bool Near(std::uint32_t a, std::uint32_t b) {
    for (int shift = 0; shift < 24; shift += 8)
      if (std::abs(static_cast<int>(Channel(a, shift)) - static_cast<int>(Channel(b, shift))) > 1) return false;
    return true;
  }

  XServer server_;
  std::unique_ptr<Inspector> inspector_;
  std::unique_ptr<WindowBeneath> beneath_;
  std::unique_ptr<ProgramProcess> program_;
};

INSTANTIATE_TEST_SUITE_P(X11, X11ClockAlphaTest,
                         // Without a window manager's frame around it the window is
                         // the top-level one whose pixmap picom is given, as under XWayland.
                         testing::Values(AlphaDesktop{"Picom", XServer::Visuals::WithAlpha, true, false}),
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
  for (int second = 0; second < 4; ++second) {
    std::string mismatches;
    EXPECT_TRUE(Eventually([&] { return (mismatches = Mismatches(window)).empty(); })) << mismatches;
    std::this_thread::sleep_for(1s);
  }
}

// The time's red letters are drawn over the see-through colour: their edges
// take their alpha from the letters' coverage and keep only red, so no
// fringe of that colour lies around them over whatever shows beneath.
TEST_P(X11ClockAlphaTest, TheTimesLettersHaveEdgesOfRedAloneWithTheirCoverageAsAlpha) {
  const auto window = StartClockOverAWindow();
  ASSERT_NE(window, 0u);
  // The label's box, inside the cut-out.
  constexpr int kLeft = 48, kTop = 64, kRight = 128, kBottom = 86;
  int edges = 0, fringed = 0;
  const std::vector<std::uint32_t> own = inspector_->WindowPixels(window);
  ASSERT_FALSE(own.empty());
  for (int y = kTop; y < kBottom; ++y)
    for (int x = kLeft; x < kRight; ++x) {
      const std::uint32_t pixel = own[static_cast<std::size_t>(y * kClockSize.x + x)];
      const std::uint32_t alpha = pixel >> 24;
      edges += alpha > 0 && alpha < 255;
      fringed += (pixel & 0xffff) != 0;
    }
  EXPECT_GT(edges, 20) << "letter edges with their coverage as alpha";
  EXPECT_EQ(fringed, 0) << "pixels with more than red";
}

class X11ClockWithoutAlphaTest : public X11ClockAlphaTest {};

INSTANTIATE_TEST_SUITE_P(X11, X11ClockWithoutAlphaTest,
                         testing::Values(AlphaDesktop{"NoAlphaVisual", XServer::Visuals::WithoutAlpha, false, false},
                                         // The shape alone is right without a compositor.
                                         AlphaDesktop{"NoCompositor", XServer::Visuals::WithAlpha, false, false}),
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
