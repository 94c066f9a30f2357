#include "os/ProgramFile.h"

#include <windows.h>

#include "os/win32/WideText.h"

namespace os {

namespace {

// The longest path that Windows can name, in UTF-16 characters.
constexpr std::size_t kLongestPath = 32767;

}  // namespace

std::string ProgramFilePath() {
  // A cut path would give the program a wrong name, so the buffer grows
  // until the whole path fits, beyond MAX_PATH if need be. Most paths are
  // short: it starts small.
  std::wstring path(128, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      return Utf8FromWide(path);
    }
    if (path.size() > kLongestPath) return {};
    path.resize(path.size() * 2);
  }
}

std::string_view ProgramFileName(std::string_view path) {
  if (auto backslash = path.rfind('\\'); backslash != std::string_view::npos) path.remove_prefix(backslash + 1);
  return path;
}

}  // namespace os
