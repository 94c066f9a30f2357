// The clock's window as the window manager, a taskbar and the screen see it.
#include <algorithm>
#include <cstdlib>
#include <thread>

#include "tests/x11/ClockFixture.h"

namespace x11test {
namespace {

class X11ClockWindowTest : public X11ClockTest {};

// What a window manager makes of the window.
class X11ClockManagedWindowTest : public X11ClockTest {};

INSTANTIATE_TEST_SUITE_P(X11, X11ClockWindowTest, kEveryDesktop, DesktopName);
INSTANTIATE_TEST_SUITE_P(X11, X11ClockManagedWindowTest, kOpenbox, DesktopName);

TEST_P(X11ClockWindowTest, MapsFramelessAt204UnderTheApplicationTitle) {
  const auto window = StartClock();
  ASSERT_NE(window, 0u) << "the clock never showed with the focus";
  EXPECT_EQ(inspector_->RootPosition(window), kClockPosition);
  EXPECT_EQ(inspector_->Size(window), kClockSize);
  EXPECT_EQ(inspector_->Text(window, "WM_NAME"), kClockTitle);
  if (Managed()) {
    EXPECT_EQ(inspector_->Longs(window, "_NET_FRAME_EXTENTS"), (std::vector<long>{0, 0, 0, 0}));
    const auto titles = inspector_->ClientListTitles();
    EXPECT_NE(std::find(titles.begin(), titles.end(), kClockTitle), titles.end());
  }
  // The taskbar shows the program's own 32 by 32 icon.
  const auto icon = inspector_->Longs(window, "_NET_WM_ICON");
  ASSERT_EQ(icon.size(), 2u + 32 * 32);
  EXPECT_EQ(icon[0], 32);
  EXPECT_EQ(icon[1], 32);
}

TEST_P(X11ClockWindowTest, ShowsThroughWhereWhiteAndWritesAScreenshot) {
  constexpr std::uint32_t kRoot = 0x2e6db4;
  inspector_->SetRootColour(kRoot);
  ASSERT_NE(StartClock(), 0u);
  // The corner of the window lies outside any picture of a disc, and the
  // Close button is never see-through.
  EXPECT_TRUE(Eventually([&] { return inspector_->ScreenPixel(kCloseButton.x, kCloseButton.y) != kRoot; }));
  EXPECT_EQ(inspector_->ScreenPixel(kClockPosition.x + 1, kClockPosition.y + 1), kRoot);
  const std::string file = std::string(SCREENSHOT_FOLDER) + "/clock-" +
                           (Composited() ? "picom"
                            : Managed()  ? "openbox"
                                         : "bare") +
                           ".png";
  const std::string command = "DISPLAY=" + server_.DisplayName() +
                              " import -window root -crop 265x272+184+184 " + file + " 2>/dev/null";
  if (std::system(command.c_str()) != 0) ADD_FAILURE() << "no screenshot: " << command;
}

// The clock keeps its size: its taskbar entry's menu offers Restore, Minimize
// and Close, and the window manager offers neither resizing nor maximising.
TEST_P(X11ClockManagedWindowTest, OffersMovingMinimisingAndClosingOnly) {
  const auto window = StartClock();
  ASSERT_NE(window, 0u);
  for (const char* action : {"MOVE", "MINIMIZE", "CLOSE"})
    EXPECT_TRUE(inspector_->Offers(window, action)) << action;
  for (const char* action : {"RESIZE", "MAXIMIZE_HORZ", "MAXIMIZE_VERT"})
    EXPECT_FALSE(inspector_->Offers(window, action)) << action;
  const auto type = inspector_->Longs(window, "_NET_WM_WINDOW_TYPE");
  ASSERT_EQ(type.size(), 1u);
  EXPECT_EQ(inspector_->AtomName(type[0]), "_NET_WM_WINDOW_TYPE_NORMAL");
}

}  // namespace
}  // namespace x11test
