// The event loop: signal bytes, deadlines, a lost display, and opening.
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <thread>

#include "backend/x11/OpenX11Backend.h"
#include "os/Signals.h"
#include "tests/x11/BackendFixture.h"

namespace x11test {
namespace {

using backend::Event;

class X11LoopTest : public X11BackendTest {};

INSTANTIATE_TEST_SUITE_P(X11, X11LoopTest, testing::Bool(), WindowManagerName);

TEST_P(X11LoopTest, WakeBytesBecomeSessionEvents) {
  const std::pair<int, Event::Type> signals[] = {{SIGHUP, Event::Type::SettingsChanged},
                                                 {SIGTERM, Event::Type::EndSession},
                                                 {SIGINT, Event::Type::EndSession}};
  for (const auto& [signalNumber, expected] : signals) {
    WritePipe(signalNumber);
    const auto start = std::chrono::steady_clock::now();
    backend_->Pump(backend_->Now() + 5s);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
    const auto event = WaitFor(expected, 0, 0ms);
    ASSERT_TRUE(event) << "signal " << signalNumber;
    EXPECT_EQ(event->window, 0u);
  }
}

TEST_P(X11LoopTest, RealSignalReachesTheLoop) {
  os::SignalPipe signals;
  auto backend = backend::OpenX11Backend(signals.ReadFd());
  ASSERT_NE(backend, nullptr);
  Recorder recorder;
  backend->SetSink(&recorder);
  raise(SIGTERM);
  backend->Pump(backend->Now() + 5s);
  ASSERT_EQ(recorder.events.size(), 1u);
  EXPECT_EQ(recorder.events[0].type, Event::Type::EndSession);
}

TEST_P(X11LoopTest, IdlePumpReturnsAtItsDeadline) {
  backend_->Poll();
  const std::size_t before = recorder_.events.size();
  const auto start = backend_->Now();
  backend_->Pump(start + 300ms);
  const auto elapsed = backend_->Now() - start;
  EXPECT_GE(elapsed, 300ms);
  EXPECT_LT(elapsed, 2s);
  EXPECT_EQ(recorder_.events.size(), before);
}

TEST_P(X11LoopTest, PumpWakesForABytePastTheDeadline) {
  backend_->Poll();
  std::thread writer([this] {
    std::this_thread::sleep_for(100ms);
    WritePipe(SIGHUP);
  });
  const auto start = backend_->Now();
  backend_->Pump(std::nullopt);
  writer.join();
  EXPECT_LT(backend_->Now() - start, 3s);
  ASSERT_FALSE(recorder_.events.empty());
  EXPECT_EQ(recorder_.events.back().type, Event::Type::SettingsChanged);
}

TEST_P(X11LoopTest, LostDisplayIsReportedOnceAndEverythingElseIsANoOp) {
  const auto window = OpenWindow("Lost", {10, 10, 40, 40});
  inspector_.reset();
  server_.Kill();
  displayKilled_ = true;
  // Requests waiting in the output buffer meet the closed socket first.
  backend_->SetBounds(window, {20, 20, 40, 40});
  ASSERT_TRUE(WaitFor(Event::Type::DisplayLost, 0, 5s));
  const std::size_t after = recorder_.events.size();

  const auto start = backend_->Now();
  backend_->Pump(start + 5s);
  EXPECT_LT(backend_->Now() - start, 1s);
  backend_->Pump(std::nullopt);
  std::vector<std::uint32_t> pixels(16, 0);
  const backend::Rect area{0, 0, 4, 4};
  backend_->Present(window, {pixels.data(), 4, 4, 4}, {&area, 1});
  std::vector<std::uint8_t> bits(16, 1);
  backend_->SetShape(window,
                     {.key = 0xffffff, .mask = bits.data(), .width = 4, .height = 4, .changed = area});
  backend_->SetBounds(window, {1, 1, 5, 5});
  backend_->Show(window, backend::ShowState::Maximized);
  backend_->Activate(window);
  backend_->GrabPointer(window);
  EXPECT_EQ(backend_->CreateWindow({}), 0u);
  EXPECT_EQ(backend_->ScreenDpi(), 96);
  backend_->Poll();
  EXPECT_EQ(recorder_.events.size(), after);
}

TEST_P(X11LoopTest, ScreenDpiComesFromXftDpi) {
  EXPECT_EQ(backend_->ScreenDpi(), 96);
  inspector_->SetResources("Xft.antialias:\t1\nXft.dpi:\t120.4\n");
  // Resources are read when a connection opens.
  const auto reopened = backend::OpenX11Backend(-1);
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(reopened->ScreenDpi(), 120);
}

TEST(X11Open, NamesTheDisplayItCouldNotOpen) {
  setenv("DISPLAY", ":4093", 1);
  testing::internal::CaptureStderr();
  EXPECT_EQ(backend::OpenX11Backend(-1), nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "clock: cannot open display \":4093\"\n");

  unsetenv("DISPLAY");
  testing::internal::CaptureStderr();
  EXPECT_EQ(backend::OpenX11Backend(-1), nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "clock: cannot open display \"\" (DISPLAY is not set)\n");
}

}  // namespace
}  // namespace x11test
