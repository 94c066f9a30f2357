// Optional libraries on Windows: system DLLs by file name.
#include <windows.h>

#include "os/OptionalLibrary.h"

namespace os {

void* OptionalLibrary::Open(const char* fileName, std::string& why) {
  HMODULE module = LoadLibraryExA(fileName, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  if (module == nullptr) why = "error " + std::to_string(GetLastError());
  return reinterpret_cast<void*>(module);
}

void* OptionalLibrary::Lookup(void* handle, const char* name) {
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle), name));
}

void OptionalLibrary::Close(void* handle) { FreeLibrary(static_cast<HMODULE>(handle)); }

}  // namespace os
