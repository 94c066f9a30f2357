// Which loaded module (the program or a library) holds an address.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace os {

struct ModuleAddress {
  std::string module;         // the module's file name, without its folder
  std::uintptr_t offset = 0;  // from the module's start
};

// None when no module holds the address or the system cannot tell.
std::optional<ModuleAddress> FindModuleAddress(const void* address);

}  // namespace os
