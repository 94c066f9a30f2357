// A program started with standard input, output or error closed would hand
// those numbers to the next files it opens: its display connection could
// become descriptor 2, and the first warning a library writes to standard
// error would then corrupt the connection.
#pragma once

namespace os {

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed. Called
// first thing, before anything else opens a file.
void OpenStandardDescriptors();

}  // namespace os
