// The functions of libdbus-1 that the bridge to assistive technologies uses,
// in one table loaded by name the first time a bus is needed: a clock that
// finds no session bus never maps the library, and the program does not
// link it. The library's own headers give the types and constants.
#pragma once

#include <dbus/dbus.h>

namespace atspi {

struct DBusLibrary {
  decltype(&::dbus_connection_open_private) connection_open_private;
  decltype(&::dbus_connection_close) connection_close;
  decltype(&::dbus_connection_unref) connection_unref;
  decltype(&::dbus_connection_set_watch_functions) connection_set_watch_functions;
  decltype(&::dbus_connection_set_timeout_functions) connection_set_timeout_functions;
  decltype(&::dbus_connection_add_filter) connection_add_filter;
  decltype(&::dbus_connection_send) connection_send;
  decltype(&::dbus_connection_dispatch) connection_dispatch;
  decltype(&::dbus_connection_get_dispatch_status) connection_get_dispatch_status;
  decltype(&::dbus_connection_get_is_connected) connection_get_is_connected;
  decltype(&::dbus_connection_get_outgoing_size) connection_get_outgoing_size;
  decltype(&::dbus_connection_set_max_received_size) connection_set_max_received_size;
  decltype(&::dbus_connection_set_max_message_size) connection_set_max_message_size;
  decltype(&::dbus_connection_set_dispatch_status_function) connection_set_dispatch_status_function;
  decltype(&::dbus_bus_set_unique_name) bus_set_unique_name;
  decltype(&::dbus_watch_get_unix_fd) watch_get_unix_fd;
  decltype(&::dbus_watch_get_flags) watch_get_flags;
  decltype(&::dbus_watch_get_enabled) watch_get_enabled;
  decltype(&::dbus_watch_handle) watch_handle;
  decltype(&::dbus_message_new_method_call) message_new_method_call;
  decltype(&::dbus_message_new_method_return) message_new_method_return;
  decltype(&::dbus_message_new_error) message_new_error;
  decltype(&::dbus_message_new_signal) message_new_signal;
  decltype(&::dbus_message_unref) message_unref;
  decltype(&::dbus_message_set_auto_start) message_set_auto_start;
  decltype(&::dbus_message_set_no_reply) message_set_no_reply;
  decltype(&::dbus_message_get_no_reply) message_get_no_reply;
  decltype(&::dbus_message_get_type) message_get_type;
  decltype(&::dbus_message_get_path) message_get_path;
  decltype(&::dbus_message_get_interface) message_get_interface;
  decltype(&::dbus_message_get_member) message_get_member;
  decltype(&::dbus_message_get_sender) message_get_sender;
  decltype(&::dbus_message_has_signature) message_has_signature;
  decltype(&::dbus_message_get_reply_serial) message_get_reply_serial;
  decltype(&::dbus_message_iter_init) message_iter_init;
  decltype(&::dbus_message_iter_init_append) message_iter_init_append;
  decltype(&::dbus_message_iter_append_basic) message_iter_append_basic;
  decltype(&::dbus_message_iter_open_container) message_iter_open_container;
  decltype(&::dbus_message_iter_close_container) message_iter_close_container;
  decltype(&::dbus_message_iter_get_arg_type) message_iter_get_arg_type;
  decltype(&::dbus_message_iter_get_basic) message_iter_get_basic;
  decltype(&::dbus_message_iter_next) message_iter_next;
  decltype(&::dbus_message_iter_recurse) message_iter_recurse;
};

// The table, loaded on the first call; null when the library or one of its
// functions is missing, in which case the clock simply has no bridge.
const DBusLibrary* LoadDBusLibrary();

}  // namespace atspi
