/*
 * Looks up the table's functions in libdbus once and hands out one shared pointer to the result,
 * or null.
 */
#include "backend/atspi/DBusLibrary.h"

#include <optional>

#include "os/OptionalLibrary.h"

namespace atspi {

namespace {

std::optional<DBusLibrary> Load() {
  os::OptionalLibrary library("libdbus-1.so.3");
  DBusLibrary d{};
#define CLOCK_DBUS_SYMBOL(field, function) library.Find(d.field, #function);
  CLOCK_DBUS_FUNCTIONS(CLOCK_DBUS_SYMBOL)
#undef CLOCK_DBUS_SYMBOL
  // Kept loaded: the connections stay until the program ends.
  if (!os::OptionalLibrary::KeepAll({&library}, "screen readers get no answer")) return std::nullopt;
  return d;
}

}  // namespace

const DBusLibrary* LoadDBusLibrary() {
  // A failed load is kept too, as an empty optional, so later calls return null without trying
  // again.
  static const std::optional<DBusLibrary> library = Load();
  return library ? &*library : nullptr;
}

}  // namespace atspi
