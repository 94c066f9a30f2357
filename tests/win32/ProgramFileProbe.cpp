// Writes the path of its own program file, as UTF-8, to the standard output:
// the program file's test runs it from a folder of its choosing.
#include <cstdio>

#include "os/ProgramFile.h"

int main() {
  const std::string path = os::ProgramFilePath();
  std::fwrite(path.data(), 1, path.size(), stdout);
  return path.empty() ? 1 : 0;
}
