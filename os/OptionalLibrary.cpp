#include "os/OptionalLibrary.h"

#include <cstdio>

#include "os/ProgramTitle.h"

namespace os {

OptionalLibrary::OptionalLibrary(const char* fileName)
    : fileName_(fileName), handle_(Open(fileName, missing_)) {
  if (handle_ == nullptr && missing_.empty()) missing_ = "not found";
}

OptionalLibrary::~OptionalLibrary() {
  if (handle_ != nullptr) Close(handle_);
}

void* OptionalLibrary::Symbol(const char* name) {
  if (handle_ == nullptr) return nullptr;
  void* function = Lookup(handle_, name);
  if (function == nullptr && missing_.empty()) missing_ = std::string("it has no ") + name;
  return function;
}

bool OptionalLibrary::KeepAll(std::initializer_list<OptionalLibrary*> libraries, const char* without) {
  for (const OptionalLibrary* library : libraries) {
    if (!library->missing_.empty()) {
      std::fprintf(stderr, "%s: %s cannot be loaded (%s); %s\n", ProgramTitle().c_str(), library->fileName_,
                   library->missing_.c_str(), without);
      return false;
    }
  }
  for (OptionalLibrary* library : libraries) library->handle_ = nullptr;
  return true;
}

}  // namespace os
