// The program's title, as the user sees it in window captions, message
// boxes and the lines it writes on standard error.
#pragma once

#include <string>
#include <string_view>

namespace os {

// The program's file name in the path (ProgramFileName), cut at its first
// full stop, every character after the first lower-cased. "CLOCK.EXE" gives
// "Clock".
std::string ProgramTitleFromPath(std::string_view programPath);

// The running program's title, from its own file (ProgramFilePath).
const std::string& ProgramTitle();

}  // namespace os
