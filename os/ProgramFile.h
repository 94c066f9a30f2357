// The running program's own file.
#pragma once

#include <string>
#include <string_view>

namespace os {

// The full path of the program file, or an empty text when it cannot be read.
std::string ProgramFilePath();

// The program's file name in its path: what follows the last folder
// separator. Linux reads only the first 255 bytes of the path (whole
// characters), a limit the clock's title has always had there; Windows reads
// the whole path, in any script.
std::string_view ProgramFileName(std::string_view path);

}  // namespace os
