#include "ui/text/freetype/HarfBuzz.h"

#include <dlfcn.h>

#include <cstdio>
#include <optional>

#include "os/ProgramTitle.h"

namespace text {

namespace {

std::optional<HarfBuzz> Load() {
  // The soname that the headers the engine is built with belong to.
  void* library = dlopen("libharfbuzz.so.0", RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    std::fprintf(stderr, "%s: HarfBuzz cannot be loaded (%s); text is drawn unshaped\n",
                 os::ProgramTitle().c_str(), dlerror());
    return std::nullopt;
  }
  bool found = true;
  const auto symbol = [&]<typename Function>(Function& function, const char* name) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    found = found && function != nullptr;
  };
  HarfBuzz hb{};
#define CLOCK_HARFBUZZ_SYMBOL(field, function) symbol(hb.field, #function);
  CLOCK_HARFBUZZ_FUNCTIONS(CLOCK_HARFBUZZ_SYMBOL)
#undef CLOCK_HARFBUZZ_SYMBOL
  if (!found) {
    std::fprintf(stderr, "%s: HarfBuzz lacks a function the clock needs; text is drawn unshaped\n",
                 os::ProgramTitle().c_str());
    dlclose(library);
    return std::nullopt;
  }
  // Kept loaded: fonts hold its objects until the program ends.
  return hb;
}

}  // namespace

const HarfBuzz* LoadHarfBuzz() {
  static const std::optional<HarfBuzz> loaded = Load();
  return loaded ? &*loaded : nullptr;
}

}  // namespace text
