#include "os/ModuleAddress.h"

#include <dlfcn.h>

namespace os {

std::optional<ModuleAddress> FindModuleAddress(const void* address) {
  Dl_info module{};
  if (!dladdr(address, &module) || !module.dli_fname) return std::nullopt;
  const std::string path = module.dli_fname;
  return ModuleAddress{
      path.substr(path.rfind('/') + 1),
      reinterpret_cast<std::uintptr_t>(address) - reinterpret_cast<std::uintptr_t>(module.dli_fbase)};
}

}  // namespace os
