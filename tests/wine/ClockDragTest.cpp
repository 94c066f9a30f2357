// Dragging the clock by its disc under Wine: it ends exactly as far as the
// pointer went, whether the motions come paced as a hand makes them or all
// at once with the press and the release (as under load, or as XTest sends
// them), when the clock reads them after the button went up.
#include <string>

#include "tests/wine/WineClockFixture.h"

namespace winetest {
namespace {

constexpr Point kDragBy{100, 50};

struct DragCase {
  const char* name;
  int steps;
  std::chrono::milliseconds pressHeld, stepPause;
};

void PrintTo(const DragCase& c, std::ostream* out) { *out << c.name; }

class WineClockDragTest : public WineClockTest, public testing::WithParamInterface<DragCase> {};

TEST_P(WineClockDragTest, ADragByTheDiscMovesItAsFarAsThePointer) {
  const DragCase& c = GetParam();
  const auto window = StartClock();
  ASSERT_NE(window, 0u);
  const Point from{kClockPosition.x + kOnDisc.x, kClockPosition.y + kOnDisc.y};
  inspector_->Drag(from, kDragBy, {.steps = c.steps, .pause = c.stepPause, .held = c.pressHeld});
  const Point expected{kClockPosition.x + kDragBy.x, kClockPosition.y + kDragBy.y};
  EXPECT_TRUE(Eventually([&] { return inspector_->RootPosition(window) == expected; }, 5s));
  EXPECT_TRUE(StillRunningAfterAWhile());
  const auto at = inspector_->RootPosition(window);
  EXPECT_EQ(at, expected) << "at " << (at ? std::to_string(at->x) + "," + std::to_string(at->y) : "nowhere");
}

INSTANTIATE_TEST_SUITE_P(Paces, WineClockDragTest,
                         testing::Values(DragCase{"Paced", 50, 100ms, 2ms}, DragCase{"Burst", 200, 0ms, 0ms}),
                         [](const testing::TestParamInfo<DragCase>& param) { return param.param.name; });

}  // namespace
}  // namespace winetest
