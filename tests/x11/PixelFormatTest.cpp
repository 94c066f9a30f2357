// A screen whose pixels are not 0x00RRGGBB words still shows the right
// colours: the backend converts what it presents. (Its windows would take
// the 32-bit visual with alpha where the screen offers one, so this screen
// offers none.)
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <vector>

#include "backend/x11/OpenX11Backend.h"
#include "tests/support/Eventually.h"
#include "tests/x11/BackendFixture.h"

namespace x11test {
namespace {

TEST(X11PixelFormat, SixteenBitScreenGetsConvertedPixels) {
  XServer server;
  if (const std::string error = server.Start(false, 16, XServer::Visuals::WithoutAlpha); !error.empty()) GTEST_SKIP() << error;
  setenv("DISPLAY", server.DisplayName().c_str(), 1);
  Inspector inspector(server.DisplayName());
  ASSERT_TRUE(inspector.Connected());
  const auto backend = backend::OpenX11Backend();
  ASSERT_NE(backend, nullptr);
  Recorder recorder;
  backend->SetSink(&recorder);

  backend::WindowRequest request;
  request.bounds = {40, 40, 20, 10};
  request.title = "Sixteen";
  const auto window = backend->CreateWindow(request);
  backend->Show(window, backend::ShowState::Normal);
  const auto pumpUntil = [&](const std::function<bool()>& done) {
    return testing_support::Eventually(
        [&] {
          if (done()) return true;
          backend->Pump(backend->Now() + 20ms);
          return done();
        },
        5s, 0ms);
  };
  ASSERT_TRUE(pumpUntil([&] { return !recorder.events.empty(); }));

  std::vector<std::uint32_t> pixels(20 * 10, 0xff0000);
  for (int y = 0; y < 10; ++y)
    for (int x = 10; x < 20; ++x) pixels[static_cast<std::size_t>(y * 20 + x)] = 0x0000ff;
  const backend::Rect whole{0, 0, 20, 10};
  backend->Present(window, {pixels.data(), 20, 10, 20}, {&whole, 1});
  // 5-6-5 bits: red is 0xf800 and blue 0x001f.
  EXPECT_TRUE(pumpUntil([&] { return inspector.ScreenPixel(45, 45) == 0xf800; }));
  EXPECT_EQ(inspector.ScreenPixel(55, 45), 0x001fu);
}

}  // namespace
}  // namespace x11test
