/*
 * Appends arguments to a D-Bus message and reads them back through libdbus iterators. A writer or
 * reader holds its own position, and containers get a nested one that shares the function table
 * with its parent. Text is cleaned on its way out, while reads compare the type at the current
 * position before taking a value, so a mismatch gives nullopt and leaves the position where it
 * was.
 */
#include "backend/atspi/MessageIo.h"

#include "base/Utf8.h"

namespace atspi {

std::string ValidUtf8(std::string_view text) {
  std::string valid;
  valid.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    const char32_t codePoint = base::NextCodePoint(text, pos);
    // NUL is dropped because String() passes a C string, which would end there: "a", NUL, "b" goes
    // out as "ab".
    if (codePoint != 0) base::AppendUtf8(valid, codePoint);
  }
  return valid;
}

Writer::Writer(const DBusLibrary& d, DBusMessage* message) : d_(d) {
  d_.message_iter_init_append(message, &iter_);
}

void Writer::String(std::string_view text) {
  const std::string valid = ValidUtf8(text);
  // For strings and paths libdbus wants the address of the pointer, not the pointer itself.
  const char* data = valid.c_str();
  d_.message_iter_append_basic(&iter_, DBUS_TYPE_STRING, &data);
}

void Writer::ObjectPath(const std::string& path) {
  const char* data = path.c_str();
  d_.message_iter_append_basic(&iter_, DBUS_TYPE_OBJECT_PATH, &data);
}

void Writer::Int16(std::int16_t value) {
  const dbus_int16_t v = value;
  d_.message_iter_append_basic(&iter_, DBUS_TYPE_INT16, &v);
}

void Writer::Int32(std::int32_t value) {
  const dbus_int32_t v = value;
  d_.message_iter_append_basic(&iter_, DBUS_TYPE_INT32, &v);
}

void Writer::UInt32(std::uint32_t value) {
  const dbus_uint32_t v = value;
  d_.message_iter_append_basic(&iter_, DBUS_TYPE_UINT32, &v);
}

void Writer::Boolean(bool value) {
  // libdbus reads a 32-bit dbus_bool_t through the pointer, so the address of a one-byte bool
  // would not do.
  const dbus_bool_t v = value ? TRUE : FALSE;
  d_.message_iter_append_basic(&iter_, DBUS_TYPE_BOOLEAN, &v);
}

void Writer::Double(double value) { d_.message_iter_append_basic(&iter_, DBUS_TYPE_DOUBLE, &value); }

void Writer::Reference(std::string_view name, const std::string& path) {
  Writer inner = Open(DBUS_TYPE_STRUCT, nullptr);
  inner.String(name);
  inner.ObjectPath(path);
  Close(inner);
}

Writer Writer::Open(int type, const char* signature) {
  Writer inner(d_);
  d_.message_iter_open_container(&iter_, type, signature, &inner.iter_);
  return inner;
}

void Writer::Close(Writer& inner) { d_.message_iter_close_container(&iter_, &inner.iter_); }

Reader::Reader(const DBusLibrary& d, DBusMessage* message) : d_(d) {
  valid_ = d_.message_iter_init(message, &iter_) != 0;
}

int Reader::Type() const {
  return valid_ ? d_.message_iter_get_arg_type(const_cast<DBusMessageIter*>(&iter_)) : DBUS_TYPE_INVALID;
}

// T must be exactly as wide as the D-Bus type asked for, since libdbus writes that many bytes into
// value.
template <typename T>
std::optional<T> Reader::Basic(int type) {
  if (Type() != type) return std::nullopt;
  T value{};
  d_.message_iter_get_basic(&iter_, &value);
  d_.message_iter_next(&iter_);
  return value;
}

std::optional<std::string> Reader::String() {
  if (Type() != DBUS_TYPE_STRING && Type() != DBUS_TYPE_OBJECT_PATH) return std::nullopt;
  const char* value = nullptr;
  d_.message_iter_get_basic(&iter_, &value);
  d_.message_iter_next(&iter_);
  // The characters belong to the message, so they are copied to outlive it.
  return std::string(value ? value : "");
}

std::optional<std::int32_t> Reader::Int32() { return Basic<dbus_int32_t>(DBUS_TYPE_INT32); }

std::optional<std::uint32_t> Reader::UInt32() { return Basic<dbus_uint32_t>(DBUS_TYPE_UINT32); }

std::optional<bool> Reader::Boolean() {
  const auto value = Basic<dbus_bool_t>(DBUS_TYPE_BOOLEAN);
  if (!value) return std::nullopt;
  return *value != 0;
}

std::optional<Reader> Reader::Enter() {
  const int type = Type();
  if (type != DBUS_TYPE_ARRAY && type != DBUS_TYPE_STRUCT && type != DBUS_TYPE_VARIANT &&
      type != DBUS_TYPE_DICT_ENTRY)
    return std::nullopt;
  Reader inner(d_);
  d_.message_iter_recurse(&iter_, &inner.iter_);
  // An empty container is valid as well: its Type() is DBUS_TYPE_INVALID from the start, so a loop
  // over it ends at once.
  inner.valid_ = true;
  d_.message_iter_next(&iter_);
  return inner;
}

}  // namespace atspi
