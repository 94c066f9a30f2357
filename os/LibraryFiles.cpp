// Optional libraries on POSIX systems: dlopen by soname.
#include <dlfcn.h>

#include "os/OptionalLibrary.h"

namespace os {

void* OptionalLibrary::Open(const char* fileName, std::string& why) {
  // Local: the library's names stay out of the way of every other library's.
  void* handle = dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    if (const char* error = dlerror()) why = error;
  }
  return handle;
}

void* OptionalLibrary::Lookup(void* handle, const char* name) { return dlsym(handle, name); }

void OptionalLibrary::Close(void* handle) { dlclose(handle); }

}  // namespace os
