#include "os/Signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <stdexcept>
#include <system_error>

namespace os {
namespace {

constexpr std::array<int, 4> kCaughtSignals = {SIGTERM, SIGINT, SIGHUP, SIGALRM};
// A program told to end may still be waiting on something that never comes
// (an X server that was stopped, say): this long after the request it ends
// anyway, with the exit code of a normal end.
constexpr unsigned kEndingLimitSeconds = 2;

// A handler may only touch lock-free globals, so the pipe is reached through
// this one; -1 while no SignalPipe exists.
volatile std::sig_atomic_t gWriteFd = -1;

void WriteSignalNumber(int signalNumber) {
  if (signalNumber == SIGALRM) _exit(0);
  if (signalNumber == SIGTERM || signalNumber == SIGINT) alarm(kEndingLimitSeconds);
  const int savedErrno = errno;
  const auto byte = static_cast<unsigned char>(signalNumber);
  // When the pipe is full the byte is dropped: the loop already has bytes to
  // wake up for, and a burst of the same signal means the same thing.
  [[maybe_unused]] const auto written = write(gWriteFd, &byte, 1);
  errno = savedErrno;
}

}  // namespace

struct SignalPipe::PreviousHandlers {
  std::array<struct sigaction, kCaughtSignals.size()> actions{};
};

SignalPipe::SignalPipe() : previous_(std::make_unique<PreviousHandlers>()) {
  if (gWriteFd != -1) throw std::logic_error("only one SignalPipe may exist at a time");
  int fds[2];
  if (pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0)
    throw std::system_error(errno, std::generic_category(), "cannot create the signal pipe");
  readFd_ = fds[0];
  writeFd_ = fds[1];
  gWriteFd = writeFd_;

  struct sigaction action {};
  action.sa_handler = WriteSignalNumber;
  // Interrupted system calls elsewhere in the program resume by themselves;
  // the loop still wakes because the byte makes the pipe readable.
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  for (std::size_t i = 0; i < kCaughtSignals.size(); ++i)
    sigaction(kCaughtSignals[i], &action, &previous_->actions[i]);
}

SignalPipe::~SignalPipe() {
  alarm(0);
  for (std::size_t i = 0; i < kCaughtSignals.size(); ++i)
    sigaction(kCaughtSignals[i], &previous_->actions[i], nullptr);
  gWriteFd = -1;
  close(readFd_);
  close(writeFd_);
}

}  // namespace os
