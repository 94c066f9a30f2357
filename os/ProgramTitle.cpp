#include "os/ProgramTitle.h"

#include "base/AsciiCase.h"
#include "os/ProgramFile.h"

namespace os {

std::string ProgramTitleFromPath(std::string_view programPath) {
  std::string_view path = ProgramFileName(programPath);
  if (auto dot = path.find('.'); dot != std::string_view::npos) path = path.substr(0, dot);
  std::string title(path);
  for (std::size_t i = 1; i < title.size(); ++i) title[i] = base::AsciiLower(title[i]);
  return title;
}

const std::string& ProgramTitle() {
  static const std::string title = ProgramTitleFromPath(ProgramFilePath());
  return title;
}

}  // namespace os
