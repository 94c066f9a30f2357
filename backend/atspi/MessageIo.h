// Reading and writing the arguments of D-Bus messages through libdbus's
// iterators. What is written is made valid first (libdbus ends the program
// on a malformed string); what is read is checked against the type the
// message really carries, since it comes from other processes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "backend/atspi/DBusLibrary.h"

namespace atspi {

class Writer {
 public:
  Writer(const DBusLibrary& d, DBusMessage* message);

  void String(std::string_view text);  // invalid UTF-8 becomes U+FFFD
  void ObjectPath(const std::string& path);
  void Int16(std::int16_t value);
  void Int32(std::int32_t value);
  void UInt32(std::uint32_t value);
  void Boolean(bool value);
  void Double(double value);
  // An object reference (so): a bus name and a path.
  void Reference(std::string_view name, const std::string& path);

  // A container inside this one; Close it before writing here again.
  Writer Open(int type, const char* signature);
  void Close(Writer& inner);

 private:
  Writer(const DBusLibrary& d) : d_(d) {}
  const DBusLibrary& d_;
  DBusMessageIter iter_{};
};

class Reader {
 public:
  Reader(const DBusLibrary& d, DBusMessage* message);

  int Type() const;                     // DBUS_TYPE_INVALID at the end
  std::optional<std::string> String();  // strings and object paths
  std::optional<std::int32_t> Int32();
  std::optional<std::uint32_t> UInt32();
  std::optional<bool> Boolean();
  // The container (array, struct, variant, dict entry) here, to read inside; moves past it.
  std::optional<Reader> Enter();

 private:
  Reader(const DBusLibrary& d) : d_(d) {}
  template <typename T>
  std::optional<T> Basic(int type);
  const DBusLibrary& d_;
  DBusMessageIter iter_{};
  bool valid_ = false;
};

// A name libdbus gives, which is null where the message has none.
inline std::string_view OrEmpty(const char* text) { return text ? std::string_view(text) : std::string_view(); }

// Text as D-Bus takes it: valid UTF-8 with no NUL.
std::string ValidUtf8(std::string_view text);

}  // namespace atspi
