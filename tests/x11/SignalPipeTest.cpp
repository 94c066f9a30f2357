// The signal pipe that wakes the X11 loop.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <vector>

#include "os/Signals.h"

namespace x11test {
namespace {

void Unused(int) {}

TEST(X11SignalPipe, CaughtSignalsBecomeOneByteEach) {
  os::SignalPipe signals;
  raise(SIGHUP);
  raise(SIGTERM);
  raise(SIGINT);
  unsigned char bytes[8];
  ASSERT_EQ(read(signals.ReadFd(), bytes, sizeof bytes), 3);
  EXPECT_EQ(std::vector<int>(bytes, bytes + 3), (std::vector<int>{SIGHUP, SIGTERM, SIGINT}));
  EXPECT_EQ(read(signals.ReadFd(), bytes, sizeof bytes), -1) << "the pipe must not block when empty";
}

TEST(X11SignalPipe, AProcessToldToEndThatCannotGetToItsLoopEndsWithZeroSoon) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    os::SignalPipe signals;
    raise(SIGTERM);
    for (;;) pause();  // stuck, as behind a stopped X server
  }
  int status = 0;
  const auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4));
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(X11SignalPipe, PreviousHandlersComeBack) {
  struct sigaction own {};
  own.sa_handler = Unused;
  struct sigaction saved {};
  sigaction(SIGHUP, &own, &saved);
  { os::SignalPipe signals; }
  struct sigaction now {};
  sigaction(SIGHUP, nullptr, &now);
  EXPECT_EQ(now.sa_handler, Unused);
  sigaction(SIGHUP, &saved, nullptr);
}

TEST(X11SignalPipe, OnlyOneAtATime) {
  os::SignalPipe signals;
  EXPECT_THROW(os::SignalPipe(), std::logic_error);
}

}  // namespace
}  // namespace x11test
