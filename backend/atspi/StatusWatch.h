// Whether the user wants assistive technologies, as the session bus's
// accessibility service says (org.a11y.Status: IsEnabled, or
// ScreenReaderEnabled), read without ever starting that service: a clock
// must not start the accessibility bus launcher for nobody. The watch stays
// on the session bus and hears when the service appears or the status
// changes: it hands over the accessibility bus's address when the status
// says enabled, and says so again when it no longer does.
#pragma once

#include <functional>
#include <string>

#include "backend/atspi/BusConnection.h"
#include "backend/atspi/MessageIo.h"

namespace atspi {

class StatusWatch {
 public:
  using OnEnabled = std::function<void(const std::string& accessibilityBusAddress)>;

  StatusWatch(const DBusLibrary& d, BridgeHost& host, OnEnabled onEnabled, std::function<void()> onDisabled)
      : d_(d), bus_(d, host), onEnabled_(std::move(onEnabled)), onDisabled_(std::move(onDisabled)) {}

  // Connects to the session bus; false when it cannot. `onClosed` hears
  // when the session bus fails or goes.
  bool Start(const std::string& sessionBusAddress, BusConnection::ClosedHandler onClosed);
  // The accessibility bus went away: the next time the status says
  // enabled, or the service comes anew, its address is handed over again;
  // with `askNow`, the status is also read at once.
  void Rearm(bool askNow) {
    enabled_ = false;
    if (askNow) ReadStatus();
  }

 private:
  void OnSignal(DBusMessage* message);
  void ReadStatus();
  // Reads a{sv} of status properties; true when one says enabled.
  bool SaysEnabled(Reader& properties) const;
  void FetchAddress();
  void Disable();

  const DBusLibrary& d_;
  BusConnection bus_;
  OnEnabled onEnabled_;
  std::function<void()> onDisabled_;
  bool enabled_ = false;  // the address was asked for, or handed over
};

}  // namespace atspi
