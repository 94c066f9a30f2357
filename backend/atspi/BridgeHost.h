// What the bridge to assistive technologies needs from the backend it
// serves: the loop's wake sources for its connections, the library's
// model, the windows on the screen, and a way to hand a request up to the
// library from inside the backend's Pump.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "backend/Accessibility.h"

namespace atspi {

class BridgeHost {
 public:
  // `events` are poll's: POLLIN, POLLOUT or both.
  virtual backend::WakeSourceId AddWakeSource(int descriptor, short events, std::function<void()> onReady) = 0;
  virtual void RemoveWakeSource(backend::WakeSourceId source) = 0;
  virtual backend::AccessibleModel* Model() = 0;
  // The program's windows on the screen, as the application's children.
  virtual std::vector<backend::WindowId> ShownWindows() = 0;
  // Queues an event for the library, delivered from inside the next Pump.
  virtual void Request(const backend::Event& event) = 0;

 protected:
  ~BridgeHost() = default;
};

}  // namespace atspi
