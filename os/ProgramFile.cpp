#include "os/ProgramFile.h"

#include <unistd.h>

#include <array>

namespace os {

std::string ProgramFilePath() {
  std::array<char, 4096> path{};
  ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
  if (length <= 0) return {};
  return std::string(path.data(), static_cast<std::size_t>(length));
}

}  // namespace os
