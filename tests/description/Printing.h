// Readable GoogleTest output for description trees, so that a failing
// comparison shows the text form instead of raw bytes.
#pragma once

#include <ostream>

#include "ui/description/Description.h"

namespace description {

inline void PrintTo(const Value& value, std::ostream* out) { *out << Describe(value); }

inline void PrintTo(const Property& property, std::ostream* out) {
  *out << property.name << " = " << Describe(property.value) << " (line " << property.line << ")";
}

inline void PrintTo(const Object& object, std::ostream* out) {
  *out << "object " << object.name << ": " << object.className << " (line " << object.line << ") ";
  for (const Property& property : object.properties) {
    PrintTo(property, out);
    *out << "; ";
  }
  for (const Object& child : object.children) PrintTo(child, out);
  *out << "end ";
}

}  // namespace description
