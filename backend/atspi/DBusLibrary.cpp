#include "backend/atspi/DBusLibrary.h"

#include <dlfcn.h>

#include <optional>

namespace atspi {

namespace {

template <typename Function>
bool Find(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(library, name));
  return function != nullptr;
}

std::optional<DBusLibrary> Load() {
  // Loaded for good: the connections stay until the program ends.
  void* library = dlopen("libdbus-1.so.3", RTLD_NOW | RTLD_LOCAL);
  if (!library) return std::nullopt;
  DBusLibrary d{};
  const bool found =
      Find(library, "dbus_connection_open_private", d.connection_open_private) &&
      Find(library, "dbus_connection_close", d.connection_close) &&
      Find(library, "dbus_connection_unref", d.connection_unref) &&
      Find(library, "dbus_connection_set_watch_functions", d.connection_set_watch_functions) &&
      Find(library, "dbus_connection_set_timeout_functions", d.connection_set_timeout_functions) &&
      Find(library, "dbus_connection_add_filter", d.connection_add_filter) &&
      Find(library, "dbus_connection_send", d.connection_send) &&
      Find(library, "dbus_connection_dispatch", d.connection_dispatch) &&
      Find(library, "dbus_connection_get_dispatch_status", d.connection_get_dispatch_status) &&
      Find(library, "dbus_connection_get_is_connected", d.connection_get_is_connected) &&
      Find(library, "dbus_connection_get_outgoing_size", d.connection_get_outgoing_size) &&
      Find(library, "dbus_connection_set_max_received_size", d.connection_set_max_received_size) &&
      Find(library, "dbus_connection_set_max_message_size", d.connection_set_max_message_size) &&
      Find(library, "dbus_connection_set_dispatch_status_function",
           d.connection_set_dispatch_status_function) &&
      Find(library, "dbus_bus_set_unique_name", d.bus_set_unique_name) &&
      Find(library, "dbus_watch_get_unix_fd", d.watch_get_unix_fd) &&
      Find(library, "dbus_watch_get_flags", d.watch_get_flags) &&
      Find(library, "dbus_watch_get_enabled", d.watch_get_enabled) &&
      Find(library, "dbus_watch_handle", d.watch_handle) &&
      Find(library, "dbus_message_new_method_call", d.message_new_method_call) &&
      Find(library, "dbus_message_new_method_return", d.message_new_method_return) &&
      Find(library, "dbus_message_new_error", d.message_new_error) &&
      Find(library, "dbus_message_new_signal", d.message_new_signal) &&
      Find(library, "dbus_message_unref", d.message_unref) &&
      Find(library, "dbus_message_set_auto_start", d.message_set_auto_start) &&
      Find(library, "dbus_message_set_no_reply", d.message_set_no_reply) &&
      Find(library, "dbus_message_get_no_reply", d.message_get_no_reply) &&
      Find(library, "dbus_message_get_type", d.message_get_type) &&
      Find(library, "dbus_message_get_path", d.message_get_path) &&
      Find(library, "dbus_message_get_interface", d.message_get_interface) &&
      Find(library, "dbus_message_get_member", d.message_get_member) &&
      Find(library, "dbus_message_get_sender", d.message_get_sender) &&
      Find(library, "dbus_message_has_signature", d.message_has_signature) &&
      Find(library, "dbus_message_get_reply_serial", d.message_get_reply_serial) &&
      Find(library, "dbus_message_iter_init", d.message_iter_init) &&
      Find(library, "dbus_message_iter_init_append", d.message_iter_init_append) &&
      Find(library, "dbus_message_iter_append_basic", d.message_iter_append_basic) &&
      Find(library, "dbus_message_iter_open_container", d.message_iter_open_container) &&
      Find(library, "dbus_message_iter_close_container", d.message_iter_close_container) &&
      Find(library, "dbus_message_iter_get_arg_type", d.message_iter_get_arg_type) &&
      Find(library, "dbus_message_iter_get_basic", d.message_iter_get_basic) &&
      Find(library, "dbus_message_iter_next", d.message_iter_next) &&
      Find(library, "dbus_message_iter_recurse", d.message_iter_recurse);
  if (!found) return std::nullopt;
  return d;
}

}  // namespace

const DBusLibrary* LoadDBusLibrary() {
  static const std::optional<DBusLibrary> library = Load();
  return library ? &*library : nullptr;
}

}  // namespace atspi
