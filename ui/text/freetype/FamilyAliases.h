// Family names that forms use but no Linux system provides under that name.
#pragma once

#include <string_view>

namespace text {

// The family to ask fontconfig for instead of `name`, or `name` itself. The
// classic window font names are bitmap faces that fontconfig cannot map to a
// metric-compatible outline font, so they are redirected by name here.
std::string_view SubstituteFamily(std::string_view name);

}  // namespace text
