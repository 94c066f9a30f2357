// The event loop: the program's wake sources, deadlines, a lost display,
// and opening.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <thread>

#include "backend/x11/OpenX11Backend.h"
#include "os/ProgramTitle.h"
#include "tests/x11/BackendFixture.h"

namespace x11test {
namespace {

using backend::Event;

class X11LoopTest : public X11BackendTest {};

INSTANTIATE_TEST_SUITE_P(X11, X11LoopTest, testing::Bool(), WindowManagerName);

// A descriptor of the program's own joins the wait: its callback runs from
// inside Pump, which returns as for an event.
TEST_P(X11LoopTest, AReadableWakeSourceEndsTheWaitAndItsCallbackRuns) {
  int fds[2];
  ASSERT_EQ(pipe2(fds, O_CLOEXEC | O_NONBLOCK), 0);
  int calls = 0;
  const auto source = backend_->AddWakeSource(fds[0], [&] {
    ++calls;
    char byte;
    while (read(fds[0], &byte, 1) == 1) {
    }
  });
  ASSERT_NE(source, 0u);
  backend_->Poll();
  EXPECT_EQ(calls, 0);
  std::thread writer([&] {
    std::this_thread::sleep_for(100ms);
    ASSERT_EQ(write(fds[1], "x", 1), 1);
  });
  const auto start = backend_->Now();
  backend_->Pump(std::nullopt);
  writer.join();
  EXPECT_LT(backend_->Now() - start, 3s);
  EXPECT_EQ(calls, 1);

  // Removed, it no longer wakes the loop.
  backend_->RemoveWakeSource(source);
  ASSERT_EQ(write(fds[1], "y", 1), 1);
  const auto idle = backend_->Now();
  backend_->Pump(idle + 200ms);
  EXPECT_GE(backend_->Now() - idle, 200ms);
  EXPECT_EQ(calls, 1);
  close(fds[0]);
  close(fds[1]);
}

// A callback may remove its own source and add others: a source that ended
// (its writer closed) goes, and what it handed over takes its place.
TEST_P(X11LoopTest, WakeSourcesMayBeAddedAndRemovedFromInsideACallback) {
  int first[2], second[2];
  ASSERT_EQ(pipe2(first, O_CLOEXEC | O_NONBLOCK), 0);
  ASSERT_EQ(pipe2(second, O_CLOEXEC | O_NONBLOCK), 0);
  std::vector<std::string> calls;
  backend::WakeSourceId firstSource = 0;
  backend::WakeSourceId secondSource = 0;
  firstSource = backend_->AddWakeSource(first[0], [&] {
    calls.push_back("first");
    backend_->RemoveWakeSource(firstSource);
    secondSource = backend_->AddWakeSource(second[0], [&] {
      calls.push_back("second");
      backend_->RemoveWakeSource(secondSource);
    });
  });
  close(first[1]);  // the end of the file is readable
  ASSERT_EQ(write(second[1], "x", 1), 1);
  backend_->Pump(backend_->Now() + 2s);
  EXPECT_EQ(calls, std::vector<std::string>{"first"});
  backend_->Pump(backend_->Now() + 2s);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
  // Both gone: the pipe still readable and the closed one wake nothing.
  const auto idle = backend_->Now();
  backend_->Pump(idle + 200ms);
  EXPECT_GE(backend_->Now() - idle, 200ms);
  EXPECT_EQ(calls.size(), 2u);
  close(first[0]);
  close(second[0]);
  close(second[1]);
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
  const auto reopened = backend::OpenX11Backend();
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(reopened->ScreenDpi(), 120);
}

TEST(X11Open, NamesTheDisplayItCouldNotOpen) {
  setenv("DISPLAY", ":4093", 1);
  testing::internal::CaptureStderr();
  EXPECT_EQ(backend::OpenX11Backend(), nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), os::ProgramTitle() + ": cannot open display \":4093\"\n");

  unsetenv("DISPLAY");
  testing::internal::CaptureStderr();
  EXPECT_EQ(backend::OpenX11Backend(), nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            os::ProgramTitle() + ": cannot open display \"\" (DISPLAY is not set)\n");
}

}  // namespace
}  // namespace x11test
