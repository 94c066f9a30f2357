#include "ui/text/freetype/HarfBuzz.h"

#include <optional>

#include "os/OptionalLibrary.h"

namespace text {

namespace {

std::optional<HarfBuzz> Load() {
  // The soname that the headers the engine is built with belong to.
  os::OptionalLibrary library("libharfbuzz.so.0");
  HarfBuzz hb{};
#define CLOCK_HARFBUZZ_SYMBOL(field, function) library.Find(hb.field, #function);
  CLOCK_HARFBUZZ_FUNCTIONS(CLOCK_HARFBUZZ_SYMBOL)
#undef CLOCK_HARFBUZZ_SYMBOL
  // Kept loaded: fonts hold its objects until the program ends.
  if (!os::OptionalLibrary::KeepAll({&library}, "text is drawn unshaped")) return std::nullopt;
  return hb;
}

}  // namespace

const HarfBuzz* LoadHarfBuzz() {
  static const std::optional<HarfBuzz> loaded = Load();
  return loaded ? &*loaded : nullptr;
}

}  // namespace text
