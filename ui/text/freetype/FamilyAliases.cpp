#include "ui/text/freetype/FamilyAliases.h"

#include <array>
#include <utility>

#include "base/AsciiCase.h"

namespace text {

namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 3> kAliases{{
    {"MS Sans Serif", "Liberation Sans"},
    {"MS Shell Dlg", "Liberation Sans"},
    {"MS Shell Dlg 2", "Liberation Sans"},
}};

}  // namespace

std::string_view SubstituteFamily(std::string_view name) {
  for (const auto& [from, to] : kAliases) {
    // Family names are matched without regard to case, as fontconfig does.
    if (base::SameIgnoringAsciiCase(name, from)) return to;
  }
  return name;
}

}  // namespace text
