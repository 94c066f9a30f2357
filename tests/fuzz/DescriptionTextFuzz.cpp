// Feeds arbitrary bytes to the description parser. Refusing the input with
// EReadError is fine; anything else (a crash, a sanitizer report, another
// exception escaping) is a bug. Every value that is read must also survive
// being written back with Describe and read again, the promise error
// messages rely on.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/Exceptions.h"
#include "ui/description/Description.h"

namespace {

void CheckRoundTrip(const description::Value& value) {
  if (const auto* data = std::get_if<description::Binary>(&value);
      data != nullptr && data->size() > description::kDescribedBytes) {
    return;  // shortened on purpose
  }
  const description::Object again =
      description::Parse("object A: B\n X = " + description::Describe(value) + "\nend");
  if (again.properties.size() != 1 || again.properties.front().value != value) std::abort();
}

// Recursion is bounded by the nesting limit the parser enforces.
void CheckObject(const description::Object& object) {
  for (const description::Property& property : object.properties) CheckRoundTrip(property.value);
  for (const description::Object& child : object.children) CheckObject(child);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    CheckObject(description::Parse(text));
  } catch (const EReadError&) {
  }
  return 0;
}
