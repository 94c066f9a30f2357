// The bridge between the clock and assistive technologies on Linux: AT-SPI
// over D-Bus, as GTK 4 and Qt speak it.
//
// Started once, after the first window is on the screen, never before:
//   NO_AT_BRIDGE=1           nothing at all;
//   AT_SPI_BUS_ADDRESS       that accessibility bus, at once;
//   a session bus            its accessibility status, watched (StatusWatch):
//                            on while it says enabled, off again when not;
//   neither                  the X root window's AT_SPI_BUS, if there is one.
// Once active it registers the application with the registry and answers
// calls (AccessibleObjects); it sends an event only to listeners that asked
// for it, and none before the registry has embedded the application.
// Listeners are taken only from the registry, and dropped when they leave
// the bus. When the accessibility bus goes, the bridge waits for the status
// to say enabled again and joins the bus it is then given.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "backend/atspi/AccessibleObjects.h"
#include "backend/atspi/BusConnection.h"
#include "backend/atspi/EventListeners.h"
#include "backend/atspi/KeyOffers.h"
#include "backend/atspi/StatusWatch.h"

namespace atspi {

class Bridge {
 public:
  using RootProperty = std::function<std::optional<std::string>()>;

  explicit Bridge(BridgeHost& host) : host_(host) {}
  ~Bridge();

  // Decides as above; `rootProperty` reads AT_SPI_BUS when it comes to that.
  void Start(const RootProperty& rootProperty);
  // Something about a node changed; sent on as an event if anyone listens.
  void Changed(backend::WindowId window, backend::AccessibleId node, backend::AccessibleChange change);
  bool Active() const { return embedded_; }
  // While active, offers a key to the screen reader first (KeyOffers.h):
  // `done` hears, later, whether it took the key. False, and `done` not
  // kept, while inactive: the key is the program's at once.
  bool OfferKey(const KeyStroke& key, KeyOffers::Done done);

 private:
  void Activate(const std::string& address);
  // Accessibility was turned off: off the bus, as if never on.
  void Deactivate();
  void Register();
  void Embed();
  // Sends the events of the active window and its focused node.
  void AnnounceState();
  void OnMessage(DBusMessage* message);
  void OnRegistrySignal(DBusMessage* message);
  void OnNameOwnerChanged(DBusMessage* message);
  // The accessibility bus failed or went away.
  void Closed(const char* failure);
  // Says once on stderr why the bridge is off.
  void Off(const char* why);
  // Sends one AT-SPI event from the node, if someone listens for `event`.
  void Emit(const std::string& path, const char* interface, const char* member, const char* event,
            const char* detail, int detail1, const char* signature,
            const std::function<void(Writer&)>& value);

  BridgeHost& host_;
  const DBusLibrary* d_ = nullptr;
  std::unique_ptr<StatusWatch> status_;
  std::unique_ptr<BusConnection> bus_;
  std::unique_ptr<AccessibleObjects> objects_;
  EventListeners listeners_;
  KeyOffers keys_;
  std::string registry_;  // the registry's unique name, once it embedded us
  bool embedded_ = false;
  bool toldOff_ = false;
  BusConnection::Clock::time_point joined_;  // when the bus last named us
  backend::AccessibleNode node_;  // kept, so that events do not allocate anew
};

}  // namespace atspi
