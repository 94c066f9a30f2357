#include "backend/win32/AccessibilityLibraries.h"

#include <initializer_list>

namespace backend {
namespace {

// Only from the system folder: a library of the same name beside the
// program must not be loaded in its place.
HMODULE LoadSystemLibrary(const wchar_t* name) {
  return LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
}

template <typename Function>
bool Find(HMODULE library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(library, name)));
  return function != nullptr;
}

}  // namespace

bool AccessibilityLibraries::Load() {
  HMODULE oleacc = LoadSystemLibrary(L"oleacc.dll");
  HMODULE ole32 = LoadSystemLibrary(L"ole32.dll");
  HMODULE oleaut32 = LoadSystemLibrary(L"oleaut32.dll");
  AccessibilityLibraries found;
  const bool complete = oleacc != nullptr && ole32 != nullptr && oleaut32 != nullptr &&
                        Find(oleacc, "LresultFromObject", found.resultFromObject) &&
                        Find(oleacc, "AccessibleObjectFromWindow", found.objectFromWindow) &&
                        Find(ole32, "CoInitializeEx", found.initialize) &&
                        Find(ole32, "CoUninitialize", found.uninitialize) &&
                        Find(ole32, "CoDisconnectObject", found.disconnect) &&
                        Find(oleaut32, "SysAllocStringLen", found.allocateString);
  if (complete) {
    *this = found;
    return true;
  }
  for (HMODULE library : {oleacc, ole32, oleaut32})
    if (library != nullptr) FreeLibrary(library);
  return false;
}

}  // namespace backend
