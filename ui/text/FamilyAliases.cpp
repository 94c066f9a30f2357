#include "ui/text/FamilyAliases.h"

#include <strings.h>

#include <array>
#include <utility>

namespace text {

namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 3> kAliases{{
    {"MS Sans Serif", "Liberation Sans"},
    {"MS Shell Dlg", "Liberation Sans"},
    {"MS Shell Dlg 2", "Liberation Sans"},
}};

// Family names are matched without regard to case, as fontconfig does.
bool SameFamily(std::string_view a, std::string_view b) {
  return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace

std::string_view SubstituteFamily(std::string_view name) {
  for (const auto& [from, to] : kAliases) {
    if (SameFamily(name, from)) return to;
  }
  return name;
}

}  // namespace text
