// What fonts the system has, found without the text engine, so that a test
// of text no installed font can draw is skipped rather than failed.
#pragma once

#include <string_view>

namespace text {

// Whether one installed outline font has every character of the text.
bool SomeFontHas(std::string_view utf8);

}  // namespace text
