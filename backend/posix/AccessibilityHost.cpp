/*
 * Builds the bridge with this object as its host, and stamps readers' requests with monotonic time
 * as they join the event queue.
 */
#include "backend/posix/AccessibilityHost.h"

#include "os/MonotonicClock.h"

namespace backend {

void AccessibilityHost::Start(const atspi::Bridge::RootProperty& busProperty) {
  started_ = true;
  bridge_ = std::make_unique<atspi::Bridge>(static_cast<atspi::BridgeHost&>(*this));
  bridge_->Start(busProperty);
}

void AccessibilityHost::Request(const Event& event) { events_.Push(event, TimePoint(os::MonotonicNow())); }

}  // namespace backend
