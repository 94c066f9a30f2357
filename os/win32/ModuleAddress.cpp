#include "os/ModuleAddress.h"

#include <windows.h>

#include "os/win32/WideText.h"

namespace os {

std::optional<ModuleAddress> FindModuleAddress(const void* address) {
  HMODULE module = nullptr;
  constexpr DWORD kFlags =
      GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT;
  if (!GetModuleHandleExW(kFlags, static_cast<LPCWSTR>(address), &module)) return std::nullopt;
  std::wstring path(MAX_PATH, L'\0');
  const DWORD length = GetModuleFileNameW(module, path.data(), static_cast<DWORD>(path.size()));
  if (length == 0) return std::nullopt;
  path.resize(length);
  const std::wstring::size_type slash = path.find_last_of(L"\\/");
  return ModuleAddress{Utf8FromWide(slash == std::wstring::npos ? path : path.substr(slash + 1)),
                       reinterpret_cast<std::uintptr_t>(address) - reinterpret_cast<std::uintptr_t>(module)};
}

}  // namespace os
