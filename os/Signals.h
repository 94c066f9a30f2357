// Termination and reload signals arrive at any moment, but the program may
// only act on them from its event loop. SignalPipe turns each caught signal
// into one byte (the signal number) on a pipe that the loop waits on.
#pragma once

#include <memory>

namespace os {

class SignalPipe {
 public:
  // Catches SIGTERM, SIGINT and SIGHUP. Once SIGTERM or SIGINT came, the
  // process ends with 0 within two seconds even if it cannot get to its loop,
  // unless the SignalPipe is destroyed first. Only one SignalPipe may exist
  // at a time, because a signal handler can only reach one process-wide pipe.
  SignalPipe();
  // Puts back the handlers that were in place before.
  ~SignalPipe();
  SignalPipe(const SignalPipe&) = delete;
  SignalPipe& operator=(const SignalPipe&) = delete;

  // The non-blocking end to read the signal numbers from.
  int ReadFd() const { return readFd_; }

 private:
  struct PreviousHandlers;

  int readFd_ = -1;
  int writeFd_ = -1;
  std::unique_ptr<PreviousHandlers> previous_;
};

}  // namespace os
