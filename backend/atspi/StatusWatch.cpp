#include "backend/atspi/StatusWatch.h"

#include <string_view>

#include "backend/atspi/MessageIo.h"

namespace atspi {

namespace {
constexpr const char* kService = "org.a11y.Bus";
constexpr const char* kPath = "/org/a11y/bus";
constexpr const char* kStatus = "org.a11y.Status";

}  // namespace

bool StatusWatch::Start(const std::string& sessionBusAddress, BusConnection::ClosedHandler onClosed) {
  return bus_.Open(
      sessionBusAddress, [this](DBusMessage* message) { OnSignal(message); },
      [this] {
        // Listening first, so that no change falls between the reading and the watch.
        bus_.AddMatch(std::string("type='signal',sender='") + DBUS_SERVICE_DBUS +
                      "',interface='org.freedesktop.DBus',member='NameOwnerChanged',arg0='" + kService + "'");
        bus_.AddMatch(std::string("type='signal',interface='org.freedesktop.DBus.Properties',"
                                  "member='PropertiesChanged',path='") +
                      kPath + "',arg0='" + kStatus + "'");
        ReadStatus();
      },
      std::move(onClosed));
}

void StatusWatch::OnSignal(DBusMessage* message) {
  if (d_.message_get_type(message) != DBUS_MESSAGE_TYPE_SIGNAL) return;
  const std::string_view member = OrEmpty(d_.message_get_member(message));
  Reader in(d_, message);
  if (member == "NameOwnerChanged") {
    // The service appeared (a screen reader started it): ask it afresh; it left: nothing to serve.
    // Only the bus itself says so; anyone may send a signal of that name.
    if (OrEmpty(d_.message_get_sender(message)) != DBUS_SERVICE_DBUS) return;
    const auto name = in.String();
    const auto oldOwner = in.String();
    const auto newOwner = in.String();
    if (name != kService || !newOwner) return;
    if (newOwner->empty()) {
      Disable();
    } else {
      ReadStatus();
    }
  } else if (member == "PropertiesChanged" && OrEmpty(d_.message_get_path(message)) == kPath &&
             in.String() == kStatus) {
    // Only the changed properties come: the whole status is read again.
    ReadStatus();
  }
}

void StatusWatch::ReadStatus() {
  DBusMessage* call =
      d_.message_new_method_call(kService, kPath, "org.freedesktop.DBus.Properties", "GetAll");
  Writer(d_, call).String(kStatus);
  d_.message_set_auto_start(call, FALSE);
  bus_.Send(call, [this](DBusMessage* reply) {
    if (!bus_.IsReturn(reply)) return;  // no service: not wanted
    Reader in(d_, reply);
    if (auto properties = in.Enter(); properties && SaysEnabled(*properties)) {
      FetchAddress();
    } else {
      Disable();
    }
  });
}

bool StatusWatch::SaysEnabled(Reader& properties) const {
  bool enabled = false;
  while (auto entry = properties.Enter()) {
    const std::string name = entry->String().value_or("");
    auto value = entry->Enter();
    const bool on = value && value->Boolean().value_or(false);
    if ((name == "IsEnabled" || name == "ScreenReaderEnabled") && on) enabled = true;
  }
  return enabled;
}

void StatusWatch::FetchAddress() {
  if (enabled_) return;
  enabled_ = true;
  DBusMessage* call = d_.message_new_method_call(kService, kPath, kService, "GetAddress");
  d_.message_set_auto_start(call, FALSE);
  bus_.Send(call, [this](DBusMessage* reply) {
    if (!enabled_) return;  // turned off again meanwhile
    const auto address = bus_.IsReturn(reply) ? Reader(d_, reply).String() : std::nullopt;
    if (address && !address->empty()) {
      onEnabled_(*address);
    } else {
      enabled_ = false;  // the service went away meanwhile: wait for it again
    }
  });
}

void StatusWatch::Disable() {
  if (!enabled_) return;
  enabled_ = false;
  onDisabled_();
}

}  // namespace atspi
