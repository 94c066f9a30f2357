#include "app/SessionSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <utility>

#include "os/ProgramTitle.h"

SessionSignals::SessionSignals(backend::Backend& backend, int signalFd,
                               std::function<void(core::MessageType)> post)
    : backend_(backend), signalFd_(signalFd), post_(std::move(post)) {
  if (signalFd_ < 0) return;
  // The pipe is drained until it is empty, which must not block.
  fcntl(signalFd_, F_SETFL, fcntl(signalFd_, F_GETFL) | O_NONBLOCK);
  source_ = backend_.AddWakeSource(signalFd_, [this] { Read(); });
  // A loop that cannot wait on the pipe never hears the session: said once,
  // and SIGTERM and SIGINT still end the program, by the pipe's own timeout.
  if (source_ == 0)
    std::fprintf(stderr, "%s: the window system's loop cannot wait on signals; SIGHUP goes unheard\n",
                 os::ProgramTitle().c_str());
}

SessionSignals::~SessionSignals() {
  if (source_ != 0) backend_.RemoveWakeSource(source_);
}

void SessionSignals::Read() {
  unsigned char bytes[64];
  for (;;) {
    const ssize_t count = read(signalFd_, bytes, sizeof bytes);
    if (count == 0) {
      // Every writer is gone, so nothing can arrive any more; waiting on a
      // closed pipe would only wake the loop again and again.
      backend_.RemoveWakeSource(std::exchange(source_, 0));
      return;
    }
    if (count < 0) {
      if (errno == EINTR) continue;
      return;
    }
    for (ssize_t i = 0; i < count; ++i) {
      if (bytes[i] == SIGTERM || bytes[i] == SIGINT) post_(core::MessageType::EndSession);
      if (bytes[i] == SIGHUP) post_(core::MessageType::SettingsChanged);
    }
  }
}
