// Family names that forms use but no Linux system provides under that name.
#pragma once

#include <span>
#include <string_view>

namespace text {

// The family to ask fontconfig for instead of `name`, or `name` itself. The
// classic window font names are bitmap faces that fontconfig cannot map to a
// metric-compatible outline font, so they are redirected by name here.
std::string_view SubstituteFamily(std::string_view name);

// The families that fontconfig's stock configuration offers, in its order,
// for a family that is not installed and has metric-compatible
// replacements (Arial, Times New Roman, Courier New); none for the others.
std::span<const std::string_view> MetricCompatibleFamilies(std::string_view name);

}  // namespace text
