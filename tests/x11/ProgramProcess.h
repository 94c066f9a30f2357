// A program under test, run as a child process on the test server, so the
// tests see what a user sees: its exit status, its error output, and its
// reaction to signals.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>

namespace x11test {

class ProgramProcess {
 public:
  enum class Streams {
    Captured,  // standard error is kept for ErrorOutput
    Closed,    // standard input, output and error are closed
  };
  // Starts `path` with DISPLAY set to `displayName`.
  ProgramProcess(const std::string& path, const std::string& displayName,
                 Streams streams = Streams::Captured);
  // A program still running is killed: a failed test must not leave it behind.
  ~ProgramProcess();
  ProgramProcess(const ProgramProcess&) = delete;
  ProgramProcess& operator=(const ProgramProcess&) = delete;

  bool Started() const { return pid_ > 0; }
  pid_t Pid() const { return pid_; }
  // The exit code once the program has ended, or minus the signal that
  // ended it; none when it still runs after `timeout`.
  std::optional<int> WaitForExit(std::chrono::milliseconds timeout);
  // Whether the program still runs after `aWhile`: long enough for one that
  // was about to end to have ended. Under Wine a program ends more slowly,
  // and its tests wait longer.
  bool StillRunningAfterAWhile(std::chrono::milliseconds aWhile = std::chrono::milliseconds{400}) {
    return !WaitForExit(aWhile).has_value();
  }
  void Signal(int signalNumber);
  // What the program wrote to standard error; complete once it has ended.
  std::string ErrorOutput();

 private:
  pid_t pid_ = -1;
  std::optional<int> status_;
  int errorFd_ = -1;
  std::string errorOutput_;
};

}  // namespace x11test
