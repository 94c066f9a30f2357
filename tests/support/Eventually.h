// Waiting, in end-to-end tests, for another process to get somewhere: a
// condition asked again and again until it holds or the time is up.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace testing_support {

// Whether `done` comes to hold within `timeout`.
inline bool Eventually(const std::function<bool()>& done, std::chrono::milliseconds timeout,
                       std::chrono::milliseconds pause = std::chrono::milliseconds{10}) {
  const auto giveUp = std::chrono::steady_clock::now() + timeout;
  while (!done()) {
    if (std::chrono::steady_clock::now() > giveUp) return false;
    std::this_thread::sleep_for(pause);
  }
  return true;
}

}  // namespace testing_support
