// The event loop: the thread's messages are dispatched to the window
// procedures, which queue events, and the queue is handed to the sink.
// With nothing to do the loop sleeps in MsgWaitForMultipleObjectsEx until
// a message comes or the deadline passes: an idle clock wakes once a tick.
#include <climits>

#include "backend/win32/Win32Backend.h"

namespace backend {

bool Win32Backend::DispatchWaiting() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) continue;  // the library ends its loop itself
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return !events_.Empty();
}

void Win32Backend::Pump(std::optional<TimePoint> deadline) {
  if (events_.Deliver() > 0) return;
  for (;;) {
    if (DispatchWaiting()) {
      events_.Deliver();
      return;
    }
    DWORD timeoutMs = INFINITE;
    if (deadline) {
      const auto remaining = *deadline - Now();
      if (remaining <= Clock::duration::zero()) return;
      // Rounded up: waking a little before the deadline would only mean
      // another round with nothing to do.
      const auto ms = std::chrono::ceil<std::chrono::milliseconds>(remaining).count();
      timeoutMs = ms >= INFINITE ? INFINITE - 1 : static_cast<DWORD>(ms);
    }
    // MWMO_INPUTAVAILABLE: messages that came before the wait count too,
    // even those a look without removing them has already seen.
    if (MsgWaitForMultipleObjectsEx(0, nullptr, timeoutMs, QS_ALLINPUT, MWMO_INPUTAVAILABLE) == WAIT_TIMEOUT)
      return;
  }
}

void Win32Backend::Poll() {
  DispatchWaiting();
  events_.Deliver();
}

}  // namespace backend
