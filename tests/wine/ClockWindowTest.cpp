// The clock's window under Wine: frameless at its place and size, shaped
// by the colour key (which Wine gives the X window as its bounding shape),
// with clicks on the see-through parts reaching the window beneath.
#include <algorithm>
#include <cstdint>
#include <sstream>

#include "tests/wine/ShapeProbe.h"
#include "tests/wine/WineClockFixture.h"
#include "tests/x11/StoredPicture.h"
#include "tests/x11/WindowBeneath.h"

namespace winetest {
namespace {

// The time text's letters are shown too, and the button is never
// see-through: the picture alone does not tell their pixels, so the time
// test (ClockTimeTest.cpp) compares the whole shape with the window as the
// clock draws it. The text's box starts a pixel or two higher with the
// system's font than on X11.
bool LabelOrButton(int x, int y) {
  const bool label = x >= 40 && y >= 57 && y <= 90;
  const bool button = x >= 112 && x < 112 + 65 && y >= 128 && y < 128 + 41;
  return label || button;
}

constexpr std::uint32_t kBeneath = 0x3cb043;
// Corners and the cut-out below the time text, then the disc.
constexpr Point kSeeThrough[] = {{1, 1}, {223, 2}, {2, 230}, {160, 95}, {50, 100}};
constexpr Point kShown[] = {{112, 200}, {20, 150}, {200, 150}, {112, 20}};

TEST_P(WineClockDisplayTest, TheWindowIsFramelessAtItsPlaceAndSize) {
  const auto window = StartClock();
  ASSERT_NE(window, 0u);
  EXPECT_EQ(inspector_->RootPosition(window), kClockPosition);
  EXPECT_EQ(inspector_->Size(window), kClockSize);
  // The manager's frame adds nothing around it.
  for (const long extent : inspector_->Longs(window, "_NET_FRAME_EXTENTS")) EXPECT_EQ(extent, 0);
}

TEST_P(WineClockDisplayTest, TheShapeIsThePicturesShownPixels) {
  const x11test::StoredPicture picture;
  ASSERT_TRUE(picture.Loaded()) << CLOCK_PICTURE;
  const auto window = StartClock();
  ASSERT_NE(window, 0u);
  ASSERT_TRUE(ShapeSet(window));
  const ShapeProbe shape(DisplayName(), window);
  std::ostringstream report;
  int mismatches = 0;
  for (int y = 0; y < std::min(picture.Height(), kClockSize.y); ++y)
    for (int x = 0; x < std::min(picture.Width(), kClockSize.x); ++x) {
      if (LabelOrButton(x, y) || shape.Contains(x, y) != picture.Black(x, y)) continue;
      if (mismatches++ < 5) report << " " << x << "," << y << (picture.Black(x, y) ? " shown;" : " hidden;");
    }
  EXPECT_EQ(mismatches, 0) << "first:" << report.str();
  for (const Point point : kSeeThrough)
    EXPECT_FALSE(shape.Contains(point.x, point.y)) << point.x << "," << point.y;
  for (const Point point : kShown) EXPECT_TRUE(shape.Contains(point.x, point.y)) << point.x << "," << point.y;
}

TEST_P(WineClockDisplayTest, ClicksThroughTheCutOutReachTheWindowBeneathAndOnTheDiscDoNot) {
  const auto window = StartClock();
  ASSERT_NE(window, 0u);
  ASSERT_TRUE(ShapeSet(window));
  x11test::WindowBeneath beneath(DisplayName(), kClockPosition, kClockSize, kBeneath);
  ASSERT_TRUE(beneath.Created());
  for (const Point point : kSeeThrough) {
    Click({kClockPosition.x + point.x, kClockPosition.y + point.y});
    EXPECT_TRUE(Eventually([&] { return beneath.Presses() == 1; }, 2s)) << "at " << point.x << "," << point.y;
  }
  for (const Point point : kShown) {
    Click({kClockPosition.x + point.x, kClockPosition.y + point.y});
    EXPECT_FALSE(Eventually([&] { return beneath.Presses() > 0; }, 300ms))
        << "at " << point.x << "," << point.y;
  }
  EXPECT_TRUE(StillRunningAfterAWhile());
  EXPECT_EQ(inspector_->RootPosition(window), kClockPosition);
}

}  // namespace
}  // namespace winetest
