// Dragging the clock by its disc under Wine: it ends exactly as far as the
// pointer went.
#include <thread>

#include "tests/wine/WineClockFixture.h"

namespace winetest {
namespace {

constexpr Point kDragBy{100, 50};
constexpr int kSteps = 50;
constexpr auto kPressHeld = 100ms;
constexpr auto kStepPause = 2ms;

TEST_F(WineClockTest, ADragByTheDiscMovesItAsFarAsThePointer) {
  const auto window = StartClock();
  ASSERT_NE(window, 0u);
  const Point from{kClockPosition.x + kOnDisc.x, kClockPosition.y + kOnDisc.y};
  inspector_->MovePointer(from.x, from.y);
  inspector_->Button(1, true);
  std::this_thread::sleep_for(kPressHeld);
  for (int step = 1; step <= kSteps; ++step) {
    inspector_->MovePointer(from.x + kDragBy.x * step / kSteps, from.y + kDragBy.y * step / kSteps);
    std::this_thread::sleep_for(kStepPause);
  }
  inspector_->Button(1, false);
  const Point expected{kClockPosition.x + kDragBy.x, kClockPosition.y + kDragBy.y};
  EXPECT_TRUE(Eventually([&] { return inspector_->RootPosition(window) == expected; }, 5s));
  EXPECT_TRUE(StillRunningAfterAWhile());
  EXPECT_EQ(inspector_->RootPosition(window), expected);
}

}  // namespace
}  // namespace winetest
