// What the session tells the program through signals, turned into the
// library's messages: SIGTERM and SIGINT end the session, SIGHUP says that
// the user's settings (locale, time zone) changed and are to be read again.
// The signal pipe joins the backend's loop as a wake source, so the messages
// arise inside the loop like those of any other event.
#pragma once

#include <functional>

#include "backend/Backend.h"
#include "ui/core/Message.h"

class SessionSignals {
 public:
  // `signalFd` is the read end of the signal pipe: one byte per signal, the
  // signal number. `post` hands each message to the library.
  SessionSignals(backend::Backend& backend, int signalFd, std::function<void(core::MessageType)> post);
  ~SessionSignals();
  SessionSignals(const SessionSignals&) = delete;
  SessionSignals& operator=(const SessionSignals&) = delete;

 private:
  void Read();

  backend::Backend& backend_;
  int signalFd_;
  std::function<void(core::MessageType)> post_;
  backend::WakeSourceId source_ = 0;
};
