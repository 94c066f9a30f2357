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

constexpr std::array<std::string_view, 4> kArial{"Arimo", "Liberation Sans", "Albany", "Albany AMT"};
constexpr std::array<std::string_view, 4> kTimesNewRoman{"Tinos", "Liberation Serif", "Thorndale",
                                                         "Thorndale AMT"};
constexpr std::array<std::string_view, 4> kCourierNew{"Cousine", "Liberation Mono", "Cumberland",
                                                      "Cumberland AMT"};

}  // namespace

std::string_view SubstituteFamily(std::string_view name) {
  for (const auto& [from, to] : kAliases) {
    // Family names are matched without regard to case, as fontconfig does.
    if (base::SameIgnoringAsciiCase(name, from)) return to;
  }
  return name;
}

std::span<const std::string_view> MetricCompatibleFamilies(std::string_view name) {
  if (base::SameIgnoringAsciiCase(name, "Arial")) return kArial;
  if (base::SameIgnoringAsciiCase(name, "Times New Roman")) return kTimesNewRoman;
  if (base::SameIgnoringAsciiCase(name, "Courier New")) return kCourierNew;
  return {};
}

}  // namespace text
