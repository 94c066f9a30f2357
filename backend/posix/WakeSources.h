// The descriptors besides the display connection that the loop sleeps on,
// each with what to do when it becomes ready: readable, or writable if
// asked. The callbacks run only when the loop asks, never from inside the
// wait, and a callback may add or remove sources, its own included.
#pragma once

#include <poll.h>

#include <cstddef>
#include <functional>
#include <vector>

#include "backend/Backend.h"

namespace backend {

class WakeSources {
 public:
  WakeSourceId Add(int descriptor, std::function<void()> onReady, short events = POLLIN);
  void Remove(WakeSourceId source);

  // Sleeps in poll until `connection` or a source is ready, or
  // `timeoutMs` passed (-1: no limit); notes the ready sources. True when
  // something is ready; an interrupted wait counts, since whatever the
  // signal means has left its byte in a pipe by then.
  bool Wait(int connection, int timeoutMs);
  // Calls once the callback of each source the last Wait found ready and
  // that is still there; returns how many ran.
  std::size_t CallReady();

 private:
  struct Source {
    WakeSourceId id = 0;
    int descriptor = -1;
    short events = POLLIN;
    std::function<void()> onReady;
    bool ready = false;
  };

  std::vector<Source> sources_;
  // Kept from wait to wait, so that waiting allocates nothing.
  std::vector<pollfd> polled_;
  WakeSourceId nextId_ = 1;
};

}  // namespace backend
