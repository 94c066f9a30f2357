#include "os/FailureOrigin.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>
#include <utility>

#include "os/ModuleAddress.h"

namespace {

// The last failure raised on this thread: what it was and where. Every
// `throw` of a program linked with this library passes through the wrapper
// below (the linker redirects the runtime's throw to it), so the place is
// the throwing code's own, not the place that later catches.
struct RaisedFailure {
  const std::type_info* type = nullptr;
  void* site = nullptr;
};
thread_local RaisedFailure lastRaised;

std::string Demangled(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> name(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

}  // namespace

extern "C" {
[[noreturn]] void __real___cxa_throw(void* object, std::type_info* type, void (*destroy)(void*));

[[noreturn]] void __wrap___cxa_throw(void* object, std::type_info* type, void (*destroy)(void*)) {
  lastRaised = {type, __builtin_return_address(0)};
  __real___cxa_throw(object, type, destroy);
}
}

namespace os {

FailureOrigin CurrentFailureOrigin() {
  const std::type_info* type = abi::__cxa_current_exception_type();
  FailureOrigin origin{.typeName = type ? Demangled(*type) : "unknown"};
  // A failure raised where the wrapper does not reach (inside a shared C++
  // runtime) leaves the last record of another failure: only a record of the
  // same type can be this failure's, and a record is used once.
  const RaisedFailure raised = std::exchange(lastRaised, {});
  if (!type || !raised.type || *raised.type != *type) return origin;
  if (const std::optional<ModuleAddress> place = FindModuleAddress(raised.site)) {
    origin.module = place->module;
    origin.offset = place->offset;
  }
  return origin;
}

}  // namespace os
