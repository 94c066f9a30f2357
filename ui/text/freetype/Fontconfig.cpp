#include "ui/text/freetype/Fontconfig.h"

#include <optional>
#include <string>

#include "base/Exceptions.h"
#include "os/OptionalLibrary.h"

namespace text {

namespace {

struct Loaded {
  // The soname that the headers the match is built with belong to.
  os::OptionalLibrary library{"libfontconfig.so.1"};
  Fontconfig functions{};

  Loaded() {
#define CLOCK_FONTCONFIG_SYMBOL(field, function) library.Find(functions.field, #function);
    CLOCK_FONTCONFIG_FUNCTIONS(CLOCK_FONTCONFIG_SYMBOL)
#undef CLOCK_FONTCONFIG_SYMBOL
    if (!library.Missing().empty())
      throw Exception("The font configuration (fontconfig) could not be loaded: " + library.Missing() + ".");
  }
  ~Loaded() { functions.Fini(); }
};

// Never destroyed at exit: what the font match holds is released at exit
// too, in an order this file cannot know, and needs the functions then.
std::optional<Loaded>& Held() {
  static auto* held = new std::optional<Loaded>();
  return *held;
}

}  // namespace

const Fontconfig& Fc() {
  std::optional<Loaded>& held = Held();
  if (!held) held.emplace();
  return held->functions;
}

void ReleaseFontconfig() { Held().reset(); }

}  // namespace text
