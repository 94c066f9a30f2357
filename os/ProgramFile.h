// The running program's own file.
#pragma once

#include <string>

namespace os {

// The full path of the program file, or an empty text when it cannot be read.
std::string ProgramFilePath();

}  // namespace os
