// The clock on the real screen: only the orange disc, the time text and the
// Close button are shown and take the pointer; the black parts of the
// picture show and pass clicks to whatever lies beneath.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

#include "tests/x11/ClockFixture.h"
#include "tests/x11/WindowBeneath.h"

namespace x11test {
namespace {

constexpr std::uint32_t kRoot = 0x2e6db4;
constexpr std::uint32_t kBeneath = 0x3cb043;

// The clock's picture as stored: an 8-bit bottom-up BMP whose black entries
// are the see-through parts.
class Picture {
 public:
  Picture() {
    std::ifstream file(CLOCK_PICTURE, std::ios::binary);
    bytes_.assign(std::istreambuf_iterator<char>(file), {});
  }
  bool Loaded() const { return bytes_.size() > 54 && bytes_[0] == 'B' && bytes_[1] == 'M'; }
  int Width() const { return static_cast<int>(Word(18)); }
  int Height() const { return static_cast<int>(Word(22)); }
  unsigned Index(int x, int y) const {
    const std::size_t stride = (static_cast<std::size_t>(Width()) + 3) & ~std::size_t{3};
    return bytes_[Word(10) + stride * static_cast<std::size_t>(Height() - 1 - y) +
                  static_cast<std::size_t>(x)];
  }
  bool Black(int x, int y) const { return Colour(x, y) == 0; }
  std::uint32_t Colour(int x, int y) const {
    const std::size_t entry = 14 + Word(14) + 4 * Index(x, y);
    return bytes_[entry] | bytes_[entry + 1] << 8 | bytes_[entry + 2] << 16;
  }

 private:
  std::uint32_t Word(std::size_t at) const {
    return bytes_[at] | bytes_[at + 1] << 8 | bytes_[at + 2] << 16 |
           static_cast<std::uint32_t>(bytes_[at + 3]) << 24;
  }
  std::vector<std::uint8_t> bytes_;
};

// The time text may grow to the right of where it starts, and the button
// is never see-through; neither is part of the check.
bool LabelOrButton(int x, int y) {
  const bool label = x >= 40 && y >= 60 && y <= 90;
  const bool button = x >= 112 && x < 112 + 65 && y >= 128 && y < 128 + 41;
  return label || button;
}

class X11ClockShapeTest : public X11ClockTest {
 protected:
  // The picture's points where the screen does not show what it should:
  // the root colour at black, the picture's colour at orange.
  std::string Mismatches(const Picture& picture) {
    const std::vector<std::uint32_t> screen =
        inspector_->ScreenArea(kClockPosition.x, kClockPosition.y, kClockSize.x, kClockSize.y);
    if (screen.empty()) return "no image";
    std::ostringstream report;
    int count = 0;
    for (int y = 0; y < kClockSize.y; ++y)
      for (int x = 0; x < kClockSize.x; ++x) {
        if (LabelOrButton(x, y)) continue;
        const std::uint32_t expected = picture.Black(x, y) ? kRoot : picture.Colour(x, y);
        const std::uint32_t seen = screen[static_cast<std::size_t>(y * kClockSize.x + x)];
        if (seen != expected && count++ < 5)
          report << std::hex << " at " << std::dec << x << "," << y << std::hex << ": 0x" << seen
                 << " instead of 0x" << expected << ";";
      }
    return count == 0 ? "" : std::to_string(count) + " points, first" + report.str();
  }

  bool Moved(Inspector::Handle window) { return inspector_->RootPosition(window) != kClockPosition; }
};

INSTANTIATE_TEST_SUITE_P(X11, X11ClockShapeTest, testing::Bool(), WindowManagerName);

TEST_P(X11ClockShapeTest, ShowsTheRootAtBlackAndThePictureAtOrange) {
  const Picture picture;
  ASSERT_TRUE(picture.Loaded()) << CLOCK_PICTURE;
  ASSERT_EQ(picture.Width(), kClockSize.x);
  ASSERT_EQ(picture.Height(), kClockSize.y);
  inspector_->SetRootColour(kRoot);
  ASSERT_NE(StartClock(), 0u);
  std::string mismatches;
  EXPECT_TRUE(Eventually([&] { return (mismatches = Mismatches(picture)).empty(); }, 2s)) << mismatches;
}

TEST_P(X11ClockShapeTest, ClicksOnSeeThroughPixelsReachTheWindowBeneath) {
  const auto window = StartClock();
  ASSERT_NE(window, 0u);
  WindowBeneath beneath(server_.DisplayName(), kClockPosition, kClockSize, kBeneath);
  ASSERT_TRUE(beneath.Created());
  // Wait until the window beneath shows through a corner.
  ASSERT_TRUE(Eventually(
      [&] { return inspector_->ScreenPixel(kClockPosition.x + 1, kClockPosition.y + 1) == kBeneath; }));
  for (const Point point : {Point{1, 1}, Point{223, 2}, Point{160, 95}, Point{50, 100}}) {
    Click(kClockPosition.x + point.x, kClockPosition.y + point.y);
    EXPECT_TRUE(Eventually([&] { return beneath.Presses() == 1; }, 1s)) << "at " << point.x << "," << point.y;
  }
  EXPECT_FALSE(Moved(window));
  EXPECT_TRUE(StillRunningAfterAWhile());
  EXPECT_FALSE(Moved(window));
}

TEST_P(X11ClockShapeTest, APressOnOrangeReachesTheClock) {
  const auto window = StartClock();
  ASSERT_NE(window, 0u);
  WindowBeneath beneath(server_.DisplayName(), kClockPosition, kClockSize, kBeneath);
  ASSERT_TRUE(beneath.Created());
  const Point from{kClockPosition.x + 112, kClockPosition.y + 200};
  inspector_->MovePointer(from.x, from.y);
  inspector_->Button(1, true);
  inspector_->MovePointer(from.x + 30, from.y + 20);
  inspector_->Button(1, false);
  EXPECT_TRUE(Eventually(
      [&] {
        return inspector_->RootPosition(window) == Point{kClockPosition.x + 30, kClockPosition.y + 20};
      },
      2s));
  EXPECT_EQ(beneath.Presses(), 0);
}

}  // namespace
}  // namespace x11test
