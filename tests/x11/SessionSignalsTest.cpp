// The signal pipe as the program joins it to the X11 loop: each signal's
// byte wakes the loop and becomes the library's message for it.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <optional>
#include <thread>
#include <vector>

#include "app/SessionSignals.h"
#include "os/Signals.h"
#include "tests/x11/BackendFixture.h"

namespace x11test {
namespace {

using core::MessageType;

class X11SessionSignalsTest : public X11BackendTest {
 protected:
  void SetUp() override {
    X11BackendTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_EQ(pipe2(pipe_, O_CLOEXEC | O_NONBLOCK), 0);
    session_.emplace(*backend_, pipe_[0], [this](MessageType type) { posted_.push_back(type); });
  }
  void TearDown() override {
    session_.reset();
    for (const int fd : pipe_)
      if (fd >= 0) close(fd);
    X11BackendTest::TearDown();
  }
  void WritePipe(int signalNumber) {
    const auto byte = static_cast<unsigned char>(signalNumber);
    ASSERT_EQ(write(pipe_[1], &byte, 1), 1);
  }

  int pipe_[2] = {-1, -1};
  std::optional<SessionSignals> session_;
  std::vector<MessageType> posted_;
};

INSTANTIATE_TEST_SUITE_P(X11, X11SessionSignalsTest, testing::Bool(), WindowManagerName);

TEST_P(X11SessionSignalsTest, WakeBytesBecomeSessionMessages) {
  const std::pair<int, MessageType> signals[] = {{SIGHUP, MessageType::SettingsChanged},
                                                 {SIGTERM, MessageType::EndSession},
                                                 {SIGINT, MessageType::EndSession}};
  std::size_t count = 0;
  for (const auto& [signalNumber, expected] : signals) {
    WritePipe(signalNumber);
    const auto start = std::chrono::steady_clock::now();
    backend_->Pump(backend_->Now() + 5s);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
    ASSERT_EQ(posted_.size(), ++count) << "signal " << signalNumber;
    EXPECT_EQ(posted_.back(), expected) << "signal " << signalNumber;
  }
}

TEST_P(X11SessionSignalsTest, RealSignalReachesTheLoop) {
  os::SignalPipe signals;
  std::vector<MessageType> posted;
  const SessionSignals session(*backend_, signals.ReadFd(),
                               [&](MessageType type) { posted.push_back(type); });
  raise(SIGTERM);
  backend_->Pump(backend_->Now() + 5s);
  EXPECT_EQ(posted, std::vector{MessageType::EndSession});
}

TEST_P(X11SessionSignalsTest, PumpWakesForABytePastTheDeadline) {
  backend_->Poll();
  std::thread writer([this] {
    std::this_thread::sleep_for(100ms);
    WritePipe(SIGHUP);
  });
  const auto start = backend_->Now();
  backend_->Pump(std::nullopt);
  writer.join();
  EXPECT_LT(backend_->Now() - start, 3s);
  EXPECT_EQ(posted_, std::vector{MessageType::SettingsChanged});
}

// With every writer gone nothing can come any more: the pipe leaves the
// loop instead of waking it again and again.
TEST_P(X11SessionSignalsTest, APipeWithoutWritersStopsWakingTheLoop) {
  close(std::exchange(pipe_[1], -1));
  backend_->Pump(backend_->Now() + 2s);
  const auto start = backend_->Now();
  backend_->Pump(start + 300ms);
  EXPECT_GE(backend_->Now() - start, 300ms);
  EXPECT_TRUE(posted_.empty());
}

}  // namespace
}  // namespace x11test
