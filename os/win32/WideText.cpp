#include "os/win32/WideText.h"

#include <windows.h>

namespace os {

std::string Utf8FromWide(std::wstring_view wide) {
  if (wide.empty()) return {};
  const auto wideLength = static_cast<int>(wide.size());
  const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideLength, nullptr, 0, nullptr, nullptr);
  std::string text(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideLength, text.data(), length, nullptr, nullptr);
  return text;
}

}  // namespace os
