// GoogleTest's Notification for the win32 thread model of GCC 12, which has
// no std::mutex to build GoogleTest's own from: an event of the system's.
// GoogleTest uses it only where it starts threads of its own. Every file that
// includes GoogleTest sees this first, so it names no Windows header.
#pragma once

namespace testing::internal {

class Notification {
 public:
  Notification();
  ~Notification();
  Notification(const Notification&) = delete;
  Notification& operator=(const Notification&) = delete;

  void Notify();
  void WaitForNotification();

 private:
  void* event_;
};

}  // namespace testing::internal
