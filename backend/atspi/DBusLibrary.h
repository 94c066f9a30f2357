// The functions of libdbus-1 that the bridge to assistive technologies uses,
// in one table loaded by name the first time a bus is needed: a clock that
// finds no session bus never maps the library, and the program does not
// link it. The library's own headers give the types and constants.
#pragma once

#include <dbus/dbus.h>

namespace atspi {

// The functions the bridge calls, looked up by name: each is named once
// here, as the field of DBusLibrary and the symbol it is loaded from.
#define CLOCK_DBUS_FUNCTIONS(X)                                                            \
  X(connection_open_private, dbus_connection_open_private)                                 \
  X(connection_close, dbus_connection_close)                                               \
  X(connection_unref, dbus_connection_unref)                                               \
  X(connection_set_watch_functions, dbus_connection_set_watch_functions)                   \
  X(connection_set_timeout_functions, dbus_connection_set_timeout_functions)               \
  X(connection_add_filter, dbus_connection_add_filter)                                     \
  X(connection_send, dbus_connection_send)                                                 \
  X(connection_dispatch, dbus_connection_dispatch)                                         \
  X(connection_get_dispatch_status, dbus_connection_get_dispatch_status)                   \
  X(connection_get_is_connected, dbus_connection_get_is_connected)                         \
  X(connection_get_outgoing_size, dbus_connection_get_outgoing_size)                       \
  X(connection_set_max_received_size, dbus_connection_set_max_received_size)               \
  X(connection_set_max_message_size, dbus_connection_set_max_message_size)                 \
  X(connection_set_dispatch_status_function, dbus_connection_set_dispatch_status_function) \
  X(bus_set_unique_name, dbus_bus_set_unique_name)                                         \
  X(watch_get_unix_fd, dbus_watch_get_unix_fd)                                             \
  X(watch_get_flags, dbus_watch_get_flags)                                                 \
  X(watch_get_enabled, dbus_watch_get_enabled)                                             \
  X(watch_handle, dbus_watch_handle)                                                       \
  X(message_new_method_call, dbus_message_new_method_call)                                 \
  X(message_new_method_return, dbus_message_new_method_return)                             \
  X(message_new_error, dbus_message_new_error)                                             \
  X(message_new_signal, dbus_message_new_signal)                                           \
  X(message_unref, dbus_message_unref)                                                     \
  X(message_set_auto_start, dbus_message_set_auto_start)                                   \
  X(message_set_no_reply, dbus_message_set_no_reply)                                       \
  X(message_get_no_reply, dbus_message_get_no_reply)                                       \
  X(message_get_type, dbus_message_get_type)                                               \
  X(message_get_path, dbus_message_get_path)                                               \
  X(message_get_interface, dbus_message_get_interface)                                     \
  X(message_get_member, dbus_message_get_member)                                           \
  X(message_get_sender, dbus_message_get_sender)                                           \
  X(message_has_signature, dbus_message_has_signature)                                     \
  X(message_get_reply_serial, dbus_message_get_reply_serial)                               \
  X(message_iter_init, dbus_message_iter_init)                                             \
  X(message_iter_init_append, dbus_message_iter_init_append)                               \
  X(message_iter_append_basic, dbus_message_iter_append_basic)                             \
  X(message_iter_open_container, dbus_message_iter_open_container)                         \
  X(message_iter_close_container, dbus_message_iter_close_container)                       \
  X(message_iter_get_arg_type, dbus_message_iter_get_arg_type)                             \
  X(message_iter_get_basic, dbus_message_iter_get_basic)                                   \
  X(message_iter_next, dbus_message_iter_next)                                             \
  X(message_iter_recurse, dbus_message_iter_recurse)

struct DBusLibrary {
#define CLOCK_DBUS_FIELD(field, function) decltype(&::function) field;
  CLOCK_DBUS_FUNCTIONS(CLOCK_DBUS_FIELD)
#undef CLOCK_DBUS_FIELD
};

// The table, loaded on the first call; null when the library or one of its
// functions is missing, in which case the clock simply has no bridge.
const DBusLibrary* LoadDBusLibrary();

}  // namespace atspi
