#include "backend/atspi/BusConnection.h"

#include "backend/atspi/MessageIo.h"

namespace atspi {

BusConnection::BusConnection(const DBusLibrary& d, BridgeHost& host) : d_(d), host_(host) {}

BusConnection::~BusConnection() {
  for (const auto& [watch, source] : watches_) host_.RemoveWakeSource(source);
  if (connection_) {
    d_.connection_close(connection_);
    d_.connection_unref(connection_);
  }
}

bool BusConnection::Open(const std::string& address, Handler handler, std::function<void()> onReady) {
  connection_ = d_.connection_open_private(address.c_str(), nullptr);
  if (!connection_) return false;
  handler_ = std::move(handler);
  d_.connection_set_watch_functions(connection_, &BusConnection::AddWatch, &BusConnection::RemoveWatch,
                                    &BusConnection::ToggleWatch, this, nullptr);
  // Calls are sent without a timeout: there is nothing to time out.
  d_.connection_set_timeout_functions(
      connection_, [](DBusTimeout*, void*) -> dbus_bool_t { return TRUE; }, [](DBusTimeout*, void*) {},
      [](DBusTimeout*, void*) {}, nullptr, nullptr);
  d_.connection_add_filter(connection_, &BusConnection::Filter, this, nullptr);
  DBusMessage* hello =
      d_.message_new_method_call(DBUS_SERVICE_DBUS, DBUS_PATH_DBUS, DBUS_INTERFACE_DBUS, "Hello");
  Send(hello, [this, onReady = std::move(onReady)](DBusMessage* reply) {
    if (d_.message_get_type(reply) != DBUS_MESSAGE_TYPE_METHOD_RETURN) return;
    const auto name = Reader(d_, reply).String();
    if (!name || name->empty()) return;
    name_ = *name;
    d_.bus_set_unique_name(connection_, name_.c_str());
    onReady();
  });
  Process();
  return true;
}

bool BusConnection::Connected() const { return connection_ && d_.connection_get_is_connected(connection_); }

void BusConnection::Send(DBusMessage* message, ReplyHandler onReply) {
  if (!message) return;
  dbus_uint32_t serial = 0;
  if (connection_ && d_.connection_send(connection_, message, &serial) && onReply)
    replies_[serial] = std::move(onReply);
  d_.message_unref(message);
  if (!processing_) Process();
}

void BusConnection::AddMatch(const std::string& rule) {
  DBusMessage* call =
      d_.message_new_method_call(DBUS_SERVICE_DBUS, DBUS_PATH_DBUS, DBUS_INTERFACE_DBUS, "AddMatch");
  Writer(d_, call).String(rule);
  d_.message_set_no_reply(call, TRUE);
  Send(call);
}

void BusConnection::Process() {
  if (!connection_ || processing_) return;
  processing_ = true;
  // Writing may read what the other side sent meanwhile: dispatch until
  // nothing is left, so that nothing waits in libdbus's buffer for a wake
  // the socket will not give.
  do {
    d_.connection_flush(connection_);
    while (d_.connection_dispatch(connection_) == DBUS_DISPATCH_DATA_REMAINS) {
    }
  } while (d_.connection_get_dispatch_status(connection_) == DBUS_DISPATCH_DATA_REMAINS);
  processing_ = false;
}

void BusConnection::Watch(DBusWatch* watch, bool wanted) {
  // Only reading wakes the loop; writing is done at once by Process.
  wanted = wanted && (d_.watch_get_flags(watch) & DBUS_WATCH_READABLE) && d_.watch_get_enabled(watch);
  const auto found = watches_.find(watch);
  if (!wanted) {
    if (found != watches_.end()) {
      host_.RemoveWakeSource(found->second);
      watches_.erase(found);
    }
    return;
  }
  if (found != watches_.end()) return;
  watches_[watch] = host_.AddWakeSource(d_.watch_get_unix_fd(watch), [this, watch] {
    d_.watch_handle(watch, DBUS_WATCH_READABLE);
    Process();
  });
}

dbus_bool_t BusConnection::AddWatch(DBusWatch* watch, void* self) {
  static_cast<BusConnection*>(self)->Watch(watch, true);
  return TRUE;
}

void BusConnection::RemoveWatch(DBusWatch* watch, void* self) {
  static_cast<BusConnection*>(self)->Watch(watch, false);
}

void BusConnection::ToggleWatch(DBusWatch* watch, void* self) {
  static_cast<BusConnection*>(self)->Watch(watch, true);
}

DBusHandlerResult BusConnection::Filter(DBusConnection*, DBusMessage* message, void* self) {
  auto& connection = *static_cast<BusConnection*>(self);
  const DBusLibrary& d = connection.d_;
  const int type = d.message_get_type(message);
  if (type == DBUS_MESSAGE_TYPE_METHOD_RETURN || type == DBUS_MESSAGE_TYPE_ERROR) {
    const auto found = connection.replies_.find(d.message_get_reply_serial(message));
    if (found == connection.replies_.end()) return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
    ReplyHandler onReply = std::move(found->second);
    connection.replies_.erase(found);
    onReply(message);
    return DBUS_HANDLER_RESULT_HANDLED;
  }
  if (connection.handler_) connection.handler_(message);
  return DBUS_HANDLER_RESULT_HANDLED;
}

}  // namespace atspi
