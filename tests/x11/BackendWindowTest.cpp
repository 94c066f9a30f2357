// Windows as the window manager and the screen see them: placement, titles,
// presented pixels and the see-through mask.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "tests/x11/BackendFixture.h"

namespace x11test {
namespace {

using backend::Event;
using backend::Rect;

class X11WindowTest : public X11BackendTest {};

INSTANTIATE_TEST_SUITE_P(X11, X11WindowTest, testing::Bool(), WindowManagerName);

struct Buffer {
  Buffer(int w, int h, std::uint32_t colour)
      : width(w), height(h), pixels(static_cast<std::size_t>(w * h), colour) {}
  void Fill(const Rect& area, std::uint32_t colour) {
    for (int y = area.y; y < area.y + area.height; ++y)
      for (int x = area.x; x < area.x + area.width; ++x)
        pixels[static_cast<std::size_t>(y * width + x)] = colour;
  }
  backend::PixelView View() const { return {pixels.data(), width, height, width}; }
  int width, height;
  std::vector<std::uint32_t> pixels;
};

TEST_P(X11WindowTest, FramelessWindowMapsExactlyWhereAsked) {
  OpenWindow("Placed", {204, 204, 225, 232});
  const auto client = inspector_->FindClient("Placed");
  ASSERT_NE(client, 0u);
  EXPECT_TRUE(PumpUntil([&] {
    return inspector_->RootPosition(client) == Point{204, 204};
  })) << "at "
      << inspector_->RootPosition(client)->x << "," << inspector_->RootPosition(client)->y;
  EXPECT_EQ(inspector_->Size(client), (Point{225, 232}));
  if (Managed()) {
    EXPECT_EQ(inspector_->Longs(client, "_NET_FRAME_EXTENTS"), (std::vector<long>{0, 0, 0, 0}));
  }
}

TEST_P(X11WindowTest, TitleAndClassArePublished) {
  const std::string title = "Clock \xe2\x80\x94 Uhr";  // an em dash that Latin-1 cannot hold
  OpenWindow(title, {10, 10, 50, 50});
  const auto client = inspector_->FindClient(title);
  ASSERT_NE(client, 0u);
  EXPECT_EQ(inspector_->Text(client, "WM_CLASS"), std::string("x11_tests\0X11_tests\0", 20));
  if (Managed()) {
    EXPECT_TRUE(PumpUntil([&] {
      const auto titles = inspector_->ClientListTitles();
      return std::find(titles.begin(), titles.end(), title) != titles.end();
    }));
  }
  EXPECT_EQ(inspector_->Text(client, "_NET_WM_NAME"), title);
  // A title that Latin-1 can hold is also the legacy name, unchanged.
  OpenWindow("Clock", {70, 10, 50, 50});
  const auto plain = inspector_->FindClient("Clock");
  ASSERT_NE(plain, 0u);
  EXPECT_EQ(inspector_->Text(plain, "WM_NAME"), "Clock");
}

TEST_P(X11WindowTest, PresentCopiesOnlyTheDirtyRectangles) {
  const auto window = OpenWindow("Pixels", {100, 100, 60, 40});
  Buffer buffer(60, 40, 0x336699);
  buffer.Fill({10, 5, 10, 10}, 0xff8800);
  const Rect whole{0, 0, 60, 40};
  backend_->Present(window, buffer.View(), {&whole, 1});
  EXPECT_TRUE(PumpUntil([&] { return inspector_->ScreenPixel(100, 100) == 0x336699; }));
  EXPECT_EQ(inspector_->ScreenPixel(112, 107), 0xff8800u);
  EXPECT_EQ(inspector_->ScreenPixel(159, 139), 0x336699u);

  buffer.Fill({0, 0, 60, 40}, 0xffffff);
  const Rect dirty{40, 20, 10, 10};
  backend_->Present(window, buffer.View(), {&dirty, 1});
  EXPECT_TRUE(PumpUntil([&] { return inspector_->ScreenPixel(145, 125) == 0xffffff; }));
  EXPECT_EQ(inspector_->ScreenPixel(100, 100), 0x336699u) << "outside the dirty rectangle";
}

// Small patches, a clock's digits, go to the server once and are copied from
// there when the same pixels come again, at the same place or another.
TEST_P(X11WindowTest, SmallPatchesShowTheirOwnPixelsWhenTheyComeAgain) {
  const auto window = OpenWindow("Patches", {100, 100, 60, 40});
  Buffer buffer(60, 40, 0x336699);
  const Rect whole{0, 0, 60, 40};
  backend_->Present(window, buffer.View(), {&whole, 1});
  const auto paint = [&](const Rect& at, std::uint32_t colour) {
    buffer.Fill(at, colour);
    buffer.Fill({at.x + 2, at.y + 3, 4, 2}, colour ^ 0xffffff);
    backend_->Present(window, buffer.View(), {&at, 1});
  };
  const auto screenShowsBuffer = [&] { return inspector_->ScreenArea(100, 100, 60, 40) == buffer.pixels; };
  ASSERT_TRUE(PumpUntil(screenShowsBuffer));
  const struct {
    Rect at;
    std::uint32_t colour;
  } steps[] = {{{5, 5, 10, 10}, 0xff8800}, {{5, 5, 10, 10}, 0x00ff88},   {{30, 20, 10, 10}, 0xff8800},
               {{5, 5, 10, 10}, 0xff8800}, {{30, 20, 10, 10}, 0x00ff88}, {{31, 20, 9, 10}, 0xff8800}};
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    paint(steps[i].at, steps[i].colour);
    EXPECT_TRUE(PumpUntil(screenShowsBuffer)) << "step " << i;
  }
}

TEST_P(X11WindowTest, MaskShowsTheDesktopAndLetsClicksThrough) {
  constexpr std::uint32_t kDesktop = 0xaa00aa;
  inspector_->SetRootColour(kDesktop);
  backend::WindowRequest request;
  request.bounds = {300, 300, 100, 100};
  request.title = "Shaped";
  const auto window = backend_->CreateWindow(request);
  // The left half is see-through; shaped before the first map, as the
  // library does for a round clock.
  std::vector<std::uint8_t> bits(100 * 100, 0);
  for (int y = 0; y < 100; ++y)
    for (int x = 50; x < 100; ++x) bits[static_cast<std::size_t>(y * 100 + x)] = 1;
  backend_->SetShape(
      window,
      {.key = 0xffffff, .mask = bits.data(), .width = 100, .height = 100, .changed = {0, 0, 100, 100}});
  backend_->Show(window, backend::ShowState::Normal);
  ASSERT_TRUE(WaitFor(Event::Type::Expose, window));

  Buffer buffer(100, 100, 0x112233);
  const Rect whole{0, 0, 100, 100};
  backend_->Present(window, buffer.View(), {&whole, 1});
  EXPECT_TRUE(PumpUntil([&] { return inspector_->ScreenPixel(380, 350) == 0x112233; }));
  EXPECT_EQ(inspector_->ScreenPixel(310, 350), kDesktop);

  inspector_->MovePointer(310, 350);
  inspector_->Button(1, true);
  inspector_->Button(1, false);
  inspector_->MovePointer(380, 350);
  inspector_->Button(1, true);
  inspector_->Button(1, false);
  const auto press = WaitFor(Event::Type::PointerPress, window);
  ASSERT_TRUE(press);
  EXPECT_EQ(press->x, 380) << "the click on the see-through half reached the window";

  backend_->SetShape(window, {});
  EXPECT_TRUE(PumpUntil([&] {
    backend_->Present(window, buffer.View(), {&whole, 1});
    return inspector_->ScreenPixel(310, 350) == 0x112233;
  }));
}

// A shape changed in some rows, as when the clock's text changes: the screen
// shows the window exactly where the new mask shows it and the desktop
// everywhere else, in the changed rows and in the rows kept. The one present
// that follows is enough: a window manager copies the shape to its frame a
// moment later, and the server then paints what the window gained from the
// window's frame instead of asking for it with an Expose (which would wake
// the clock a second time every tick).
TEST_P(X11WindowTest, AMaskChangedInSomeRowsShowsExactlyTheNewMask) {
  constexpr std::uint32_t kDesktop = 0xaa00aa;
  constexpr std::uint32_t kWindow = 0x112233;
  constexpr int kSize = 40;
  inspector_->SetRootColour(kDesktop);
  backend::WindowRequest request;
  request.bounds = {300, 300, kSize, kSize};
  request.title = "Reshaped";
  const auto window = backend_->CreateWindow(request);
  // A ring: shown pixels with holes in them.
  std::vector<std::uint8_t> bits(kSize * kSize, 0);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x)
      bits[static_cast<std::size_t>(y * kSize + x)] = (x - 20) * (x - 20) + (y - 20) * (y - 20) < 300;
  backend_->SetShape(window, {.key = 0xffffff,
                              .mask = bits.data(),
                              .width = kSize,
                              .height = kSize,
                              .changed = {0, 0, kSize, kSize}});
  backend_->Show(window, backend::ShowState::Normal);
  ASSERT_TRUE(WaitFor(Event::Type::Expose, window));
  Buffer buffer(kSize, kSize, kWindow);
  const Rect whole{0, 0, kSize, kSize};
  backend_->Present(window, buffer.View(), {&whole, 1});
  const auto screenShows = [&](const std::vector<std::uint8_t>& mask) {
    std::vector<std::uint32_t> expected(mask.size());
    for (std::size_t i = 0; i < mask.size(); ++i) expected[i] = mask[i] != 0 ? kWindow : kDesktop;
    // A window manager may place the window elsewhere than asked.
    const std::optional<Point> at = inspector_->RootPosition(inspector_->FindClient("Reshaped"));
    return at && inspector_->ScreenArea(at->x, at->y, kSize, kSize) == expected;
  };
  // Whatever the window manager still had to say about the new window is said.
  ASSERT_TRUE(PumpUntil([&] { return screenShows(bits); }));
  PumpUntil([] { return false; }, 300ms);

  // Rows 10 to 29 change: a stripe appears, part of the disc goes.
  for (int y = 10; y < 30; ++y)
    for (int x = 0; x < kSize; ++x) {
      auto& bit = bits[static_cast<std::size_t>(y * kSize + x)];
      if (x < 4 || (x >= 30 && y % 3 == 0)) bit = 1;
      if (x >= 12 && x < 22 && y < 25) bit = 0;
    }
  const std::size_t before = recorder_.events.size();
  backend_->SetShape(
      window,
      {.key = 0xffffff, .mask = bits.data(), .width = kSize, .height = kSize, .changed = {0, 10, kSize, 20}});
  backend_->Present(window, buffer.View(), {&whole, 1});

  EXPECT_TRUE(PumpUntil([&] { return screenShows(bits); }));
  PumpUntil([] { return false; }, 300ms);
  for (std::size_t i = before; i < recorder_.events.size(); ++i)
    EXPECT_NE(recorder_.events[i].type, Event::Type::Expose) << "event " << i;
}

// What another window covered comes back when it goes, painted by the server
// without asking the program for it again.
TEST_P(X11WindowTest, PixelsUncoveredComeBackWithoutAnExpose) {
  const auto window = OpenWindow("Covered", {100, 100, 60, 40});
  Buffer buffer(60, 40, 0x336699);
  buffer.Fill({10, 5, 10, 10}, 0xff8800);
  const Rect whole{0, 0, 60, 40};
  backend_->Present(window, buffer.View(), {&whole, 1});
  const auto screenShowsBuffer = [&] { return inspector_->ScreenArea(100, 100, 60, 40) == buffer.pixels; };
  ASSERT_TRUE(PumpUntil(screenShowsBuffer));

  const auto cover = OpenWindow("Cover", {90, 90, 40, 40});
  const Buffer coverPixels(40, 40, 0x00ff00);
  const Rect coverWhole{0, 0, 40, 40};
  backend_->Present(cover, coverPixels.View(), {&coverWhole, 1});
  ASSERT_TRUE(PumpUntil([&] { return inspector_->ScreenPixel(112, 107) == 0x00ff00; }));

  const std::size_t before = recorder_.events.size();
  backend_->DestroyWindow(cover);
  EXPECT_TRUE(PumpUntil(screenShowsBuffer));
  for (std::size_t i = before; i < recorder_.events.size(); ++i)
    EXPECT_NE(recorder_.events[i].type, Event::Type::Expose) << "event " << i;
}

TEST_P(X11WindowTest, DialogIsCentredOnItsOwnerAndTransient) {
  const auto owner = OpenWindow("Owner", {100, 100, 400, 300});
  OpenDialog(owner, "Settings", {0, 0, 200, 100});
  const auto client = inspector_->FindClient("Settings");
  ASSERT_NE(client, 0u);
  EXPECT_EQ(inspector_->Longs(client, "WM_TRANSIENT_FOR"),
            (std::vector<long>{static_cast<long>(inspector_->FindClient("Owner"))}));
  const auto type = inspector_->Longs(client, "_NET_WM_WINDOW_TYPE");
  ASSERT_EQ(type.size(), 1u);
  EXPECT_EQ(inspector_->AtomName(type[0]), "_NET_WM_WINDOW_TYPE_DIALOG");
  EXPECT_TRUE(PumpUntil([&] { return inspector_->RootPosition(client) == Point{200, 200}; }));
  if (Managed()) {
    const auto extents = inspector_->Longs(client, "_NET_FRAME_EXTENTS");
    ASSERT_EQ(extents.size(), 4u);
    EXPECT_GT(extents[2], 0) << "a dialog has a title bar";
  }
}

TEST_P(X11WindowTest, IconIsPublishedAsArgbCardinals) {
  backend::Icon icon{2, 1, {0xff112233u, 0x80ffffffu}};
  backend::WindowRequest request;
  request.bounds = {10, 10, 30, 30};
  request.title = "Icon";
  request.icon = &icon;
  backend_->CreateWindow(request);
  // Xlib hands format-32 data back as sign-extended longs.
  std::vector<std::uint32_t> values;
  EXPECT_TRUE(PumpUntil([&] {
    values.clear();
    for (const long value : inspector_->Longs(inspector_->FindClient("Icon"), "_NET_WM_ICON"))
      values.push_back(static_cast<std::uint32_t>(value));
    return !values.empty();
  }));
  EXPECT_EQ(values, (std::vector<std::uint32_t>{2, 1, 0xff112233u, 0x80ffffffu}));
}

TEST_P(X11WindowTest, MovesByOthersAreReportedWithTheActualPosition) {
  OpenWindow("Moving", {50, 50, 80, 80});
  const auto client = inspector_->FindClient("Moving");
  ASSERT_NE(client, 0u);
  if (Managed())
    inspector_->RequestMove(client, 400, 300);
  else
    inspector_->Move(client, 400, 300);
  const auto moved = WaitFor(Event::Type::Moved);
  ASSERT_TRUE(moved);
  EXPECT_EQ(moved->rect.x, 400);
  EXPECT_EQ(moved->rect.y, 300);
}

TEST_P(X11WindowTest, SetBoundsMovesWithoutActivating) {
  const auto first = OpenWindow("First", {50, 50, 80, 80});
  OpenWindow("Second", {300, 50, 80, 80});
  backend_->SetBounds(first, {60, 400, 90, 70});
  const auto client = inspector_->FindClient("First");
  EXPECT_TRUE(PumpUntil([&] { return inspector_->RootPosition(client) == Point{60, 400}; }));
  EXPECT_EQ(inspector_->Size(client), (Point{90, 70}));
  backend_->Pump(backend_->Now() + 200ms);
  for (std::size_t i = seen_; i < recorder_.events.size(); ++i) {
    EXPECT_NE(recorder_.events[i].type, Event::Type::Activated);
    EXPECT_NE(recorder_.events[i].type, Event::Type::Moved) << "the program's own move is no news to it";
  }
}

}  // namespace
}  // namespace x11test
