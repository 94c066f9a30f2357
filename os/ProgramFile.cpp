#include "os/ProgramFile.h"

#include <unistd.h>

#include <array>

#include "base/Utf8.h"

namespace os {

std::string ProgramFilePath() {
  std::array<char, 4096> path{};
  ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
  if (length <= 0) return {};
  return std::string(path.data(), static_cast<std::size_t>(length));
}

std::string_view ProgramFileName(std::string_view path) {
  path = base::WholeCharacters(path, 255);
  if (auto slash = path.rfind('/'); slash != std::string_view::npos) path.remove_prefix(slash + 1);
  return path;
}

}  // namespace os
