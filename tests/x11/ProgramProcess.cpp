#include "tests/x11/ProgramProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "tests/support/Eventually.h"

namespace x11test {

using namespace std::chrono_literals;

ProgramProcess::ProgramProcess(const std::string& path, const std::string& displayName, Streams streams) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return;
  pid_ = fork();
  if (pid_ == 0) {
    if (streams == Streams::Captured) {
      dup2(fds[1], STDERR_FILENO);
    } else {
      for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) close(fd);
    }
    setenv("DISPLAY", displayName.c_str(), 1);
    execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  errorFd_ = fds[0];
  fcntl(errorFd_, F_SETFL, O_NONBLOCK);
}

ProgramProcess::~ProgramProcess() {
  if (Started() && !status_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (errorFd_ >= 0) close(errorFd_);
}

std::optional<int> ProgramProcess::WaitForExit(std::chrono::milliseconds timeout) {
  if (!Started()) return status_;
  testing_support::Eventually(
      [&] {
        int status = 0;
        if (!status_ && waitpid(pid_, &status, WNOHANG) == pid_)
          status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
        return status_.has_value();
      },
      timeout);
  return status_;
}

void ProgramProcess::Signal(int signalNumber) {
  if (Started() && !status_) kill(pid_, signalNumber);
}

std::string ProgramProcess::ErrorOutput() {
  char buffer[512];
  ssize_t count = 0;
  while (errorFd_ >= 0 && (count = read(errorFd_, buffer, sizeof buffer)) > 0)
    errorOutput_.append(buffer, static_cast<std::size_t>(count));
  return errorOutput_;
}

}  // namespace x11test
