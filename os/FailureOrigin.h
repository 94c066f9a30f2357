// Where a failure that is not one of the program's own came from: its type
// and the place in the program's modules where it was raised.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace os {

struct FailureOrigin {
  std::string typeName;  // as the source names it; "unknown" when the runtime cannot tell
  // The module (file name only) and the offset from its start of the place
  // that raised the failure; none when the platform cannot tell.
  std::optional<std::string> module;
  std::uintptr_t offset = 0;
};

// The failure being handled; call only from inside a catch block.
FailureOrigin CurrentFailureOrigin();

}  // namespace os
