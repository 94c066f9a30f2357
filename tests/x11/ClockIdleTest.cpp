// What an idle clock asks of the machine, as strace counts it: each tick
// reads its connection once, whatever round trips the clock made once it was
// on the screen (the screen-reader bridge looks for its bus on the root
// window then, when no session bus is named).
#include <stdio.h>

#include <sstream>
#include <string>
#include <thread>

#include "tests/support/ScopedEnvironment.h"
#include "tests/x11/ClockFixture.h"

namespace x11test {
namespace {

class X11ClockIdleTest : public X11ClockTest {};

INSTANTIATE_TEST_SUITE_P(X11, X11ClockIdleTest, kBareAndOpenbox, DesktopName);

// The calls strace counted of one system call while following `pid` for
// `seconds`, or -1 when it could not follow it.
int CountedCalls(pid_t pid, int seconds, const std::string& call) {
  const std::string command = "timeout -s INT " + std::to_string(seconds) + " strace -f -c -e trace=" + call +
                              " -p " + std::to_string(pid) + " 2>&1";
  FILE* output = popen(command.c_str(), "r");
  if (output == nullptr) return -1;
  std::string text;
  char buffer[512];
  while (fgets(buffer, sizeof buffer, output) != nullptr) text += buffer;
  pclose(output);
  if (text.find("% time") == std::string::npos) return -1;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    std::string percent, time, perCall, calls, last;
    fields >> percent >> time >> perCall >> calls;
    while (fields >> last) {
    }
    if (last == call) return std::stoi(calls);
  }
  return 0;
}

TEST_P(X11ClockIdleTest, ATickReadsItsConnectionOnce) {
  testing_support::ScopedEnvironment environment;
  environment.Set("DBUS_SESSION_BUS_ADDRESS", std::nullopt);
  environment.Set("AT_SPI_BUS_ADDRESS", std::nullopt);
  environment.Set("NO_AT_BRIDGE", std::nullopt);
  ASSERT_NE(StartClock(), 0u);
  // Past the first waits after the map, where the bridge starts.
  std::this_thread::sleep_for(2s);
  const int reads = CountedCalls(program_->Pid(), 4, "recvmsg");
  if (reads < 0) GTEST_SKIP() << "strace cannot follow the clock here";
  // Four ticks, and one more where the interval's ends fall.
  EXPECT_LE(reads, 6) << "reads of the connection in 4 s";
}

}  // namespace
}  // namespace x11test
