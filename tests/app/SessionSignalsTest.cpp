// The signal pipe on a loop that cannot wait on it (the headless backend,
// like any without wake sources): the program says so once instead of
// dropping the session's signals without a word.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "app/SessionSignals.h"
#include "backend/headless/HeadlessBackend.h"

namespace {

TEST(SessionSignals, ALoopWithoutWakeSourcesIsSaidOnce) {
  int fds[2];
  ASSERT_EQ(pipe2(fds, O_CLOEXEC), 0);
  backend::HeadlessBackend backend;
  testing::internal::CaptureStderr();
  { const SessionSignals session(backend, fds[0], [](core::MessageType) {}); }
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find(": the window system's loop cannot wait on signals"), std::string::npos) << said;
  EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
  close(fds[0]);
  close(fds[1]);
}

}  // namespace
