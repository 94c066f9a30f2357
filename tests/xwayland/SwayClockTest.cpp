// The real clock on a Wayland desktop, through XWayland under sway: what the
// user sees and what the pointer and keys do, with a window of one colour
// beneath it. sway centres a floating window whatever place it asks for.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory>
#include <sstream>
#include <thread>

#include "tests/support/Eventually.h"
#include "tests/xwayland/RfbClient.h"
#include "tests/xwayland/SwaySession.h"
#include "tests/x11/ProgramProcess.h"
#include "tests/x11/ClockGeometry.h"
#include "tests/x11/WindowBeneath.h"

namespace xwaylandtest {
namespace {

using namespace std::chrono_literals;
using x11test::kClockTitle;
using x11test::kOnDisc;
using x11test::Point;

constexpr Area kCentred{(SwaySession::kScreenWidth - 225) / 2, (SwaySession::kScreenHeight - 232) / 2, 225,
                        232};
constexpr std::uint32_t kBeneath = 0x3cb043;
constexpr std::uint32_t kOrange = 0xff9933;  // the disc's colour at kOnDisc
constexpr std::uint32_t kRed = 0xff6666;     // and at kOtherDiscPoint
// Points of the window: see-through ones of the corners and the cut-out,
// and ones of the orange disc.
constexpr Point kSeeThrough[] = {{1, 1}, {223, 2}, {160, 95}, {50, 100}};
constexpr Point kOtherDiscPoint{20, 116};
// sway starts its move where the pointer is when the clock hands the drag
// over, once the pointer went 4 pixels: 6,4 short of the drag here, with
// steps of 3 by 2 pixels.
constexpr int kAnchorSlack = 10;
constexpr std::uint32_t kEscape = 0xff1b;
constexpr std::uint32_t kReturn = 0xff0d;

bool Eventually(const std::function<bool()>& done, std::chrono::milliseconds timeout = 5s) {
  return testing_support::Eventually(done, timeout, 20ms);
}

class SwayClockTest : public testing::Test {
 protected:
  void SetUp() override {
    if (const std::string error = sway_.Start(); !error.empty()) GTEST_SKIP() << error;
    // The seat gets its pointer with the first VNC client; XWayland may
    // miss the first events after that.
    input_ = std::make_unique<RfbClient>(sway_.VncPort());
    ASSERT_EQ(input_->Error(), "");
    input_->Pointer(SwaySession::kScreenWidth - 1, SwaySession::kScreenHeight - 1, false);
    beneath_ =
        std::make_unique<x11test::WindowBeneath>(sway_.DisplayName(), Point{0, 0}, Point{200, 200}, kBeneath,
                                                 x11test::WindowBeneath::Placement::ByManager);
    ASSERT_TRUE(beneath_->Created());
    // The clock comes after it, so it has the keyboard when it shows.
    ASSERT_TRUE(Eventually([&] {
      const Picture screen = sway_.Screenshot();
      return screen.Contains(kCentred.x, kCentred.y) && screen.At(kCentred.x, kCentred.y) == kBeneath;
    })) << "the window beneath never showed";
    clock_ = std::make_unique<x11test::ProgramProcess>(CLOCK_PROGRAM, sway_.DisplayName());
    ASSERT_TRUE(clock_->Started());
    ASSERT_TRUE(Eventually([&] { return (area_ = sway_.WindowArea(kClockTitle)).has_value(); }))
        << "the clock never showed";
    // Input that comes before the window is drawn may be lost on the way
    // from sway through XWayland.
    ASSERT_TRUE(Eventually([&] {
      const Picture screen = sway_.Screenshot();
      const Point disc = OnScreen(kOnDisc);
      return screen.Contains(disc.x, disc.y) && screen.At(disc.x, disc.y) == kOrange;
    })) << "the clock was never drawn";
  }

  void TearDown() override {
    if (HasFailure() && clock_) std::cout << "The clock's error output:\n" << clock_->ErrorOutput();
  }

  Point OnScreen(Point inWindow) const { return {area_->x + inWindow.x, area_->y + inWindow.y}; }

  bool StillRunningAfterAWhile() { return clock_->StillRunningAfterAWhile(); }

  SwaySession sway_;
  std::unique_ptr<x11test::WindowBeneath> beneath_;
  std::unique_ptr<x11test::ProgramProcess> clock_;
  std::unique_ptr<RfbClient> input_;
  std::optional<Area> area_;
};

TEST_F(SwayClockTest, IsCentredAsSwayPlacesFloatingWindows) {
  EXPECT_EQ(area_->x, kCentred.x);
  EXPECT_EQ(area_->y, kCentred.y);
  EXPECT_EQ(area_->width, kCentred.width);
  EXPECT_EQ(area_->height, kCentred.height);
}

TEST_F(SwayClockTest, ShowsTheWindowBeneathThroughItsSeeThroughPixels) {
  std::string wrong;
  const auto right = [&] {
    const Picture screen = sway_.Screenshot();
    wrong.clear();
    const auto check = [&](Point point, std::uint32_t expected) {
      const Point at = OnScreen(point);
      const std::uint32_t seen = screen.Contains(at.x, at.y) ? screen.At(at.x, at.y) : 0xff000000;
      if (seen == expected) return;
      std::ostringstream report;
      report << " at " << point.x << "," << point.y << std::hex << ": 0x" << seen << " instead of 0x"
             << expected << ";";
      wrong += report.str();
    };
    for (const Point point : kSeeThrough) check(point, kBeneath);
    check(kOnDisc, kOrange);
    check(kOtherDiscPoint, kRed);
    return wrong.empty();
  };
  EXPECT_TRUE(Eventually(right, 3s)) << wrong;
}

TEST_F(SwayClockTest, ClicksOnSeeThroughPixelsReachTheWindowBeneathAndOnTheDiscDoNot) {
  // The first click after a window maps may go astray under XWayland.
  const Point warmUp = OnScreen(kSeeThrough[0]);
  input_->Click(warmUp.x, warmUp.y);
  Eventually([&] { return beneath_->Presses() > 0; }, 1s);
  for (const Point point : kSeeThrough) {
    const Point at = OnScreen(point);
    input_->Click(at.x, at.y);
    EXPECT_TRUE(Eventually([&] { return beneath_->Presses() == 1; }, 2s))
        << "at " << point.x << "," << point.y;
  }
  for (const Point point : {kOnDisc, kOtherDiscPoint}) {
    const Point at = OnScreen(point);
    input_->Click(at.x, at.y);
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(beneath_->Presses(), 0) << "at " << point.x << "," << point.y;
  }
  const auto area = sway_.WindowArea(kClockTitle);
  ASSERT_TRUE(area);
  EXPECT_EQ(area->x, area_->x) << "a click moved the clock";
  EXPECT_EQ(area->y, area_->y) << "a click moved the clock";
  EXPECT_TRUE(StillRunningAfterAWhile());
}

TEST_F(SwayClockTest, ADragByTheDiscMovesTheWindowByTheDrag) {
  const Point from = OnScreen(kOnDisc);
  const Point by{150, 100};
  input_->Drag(from.x, from.y, by.x, by.y, 50);
  std::optional<Area> area;
  const auto near = [&] {
    area = sway_.WindowArea(kClockTitle);
    return area && std::abs(area->x - (area_->x + by.x)) <= kAnchorSlack &&
           std::abs(area->y - (area_->y + by.y)) <= kAnchorSlack;
  };
  EXPECT_TRUE(Eventually(near, 3s)) << "from " << area_->x << "," << area_->y << " to "
                                    << (area ? std::to_string(area->x) + "," + std::to_string(area->y)
                                             : "nowhere");
  ASSERT_TRUE(area);
  RecordProperty("moved", std::to_string(area->x - area_->x) + "," + std::to_string(area->y - area_->y));
  // The move ended with the release: the pointer moving on leaves the window.
  const Area after = *area;
  input_->Pointer(900, 700, false);
  std::this_thread::sleep_for(300ms);
  area = sway_.WindowArea(kClockTitle);
  ASSERT_TRUE(area);
  EXPECT_EQ(area->x, after.x);
  EXPECT_EQ(area->y, after.y);
  EXPECT_TRUE(StillRunningAfterAWhile());
}

TEST_F(SwayClockTest, EscapeDoesNothingAndEnterEndsTheClock) {
  input_->Tap(kEscape);
  EXPECT_TRUE(StillRunningAfterAWhile());
  input_->Tap(kReturn);
  EXPECT_EQ(clock_->WaitForExit(5s), 0);
}

}  // namespace
}  // namespace xwaylandtest
