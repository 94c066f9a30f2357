#include "ui/FailureText.h"

#include "base/AsciiCase.h"
#include "base/Utf8.h"
#include "os/ProgramFile.h"

std::string ApplicationTitleFromPath(std::string_view programPath) {
  std::string_view path = os::ProgramFileName(programPath);
  if (auto dot = path.find('.'); dot != std::string_view::npos) path = path.substr(0, dot);
  std::string title(path);
  for (std::size_t i = 1; i < title.size(); ++i) title[i] = base::AsciiLower(title[i]);
  return title;
}

std::string FailureBoxText(std::string_view message) {
  std::string text(message);
  if (text.empty()) return text;
  if (static_cast<unsigned char>(text[base::LastCharacterStart(text)]) > '.') text += '.';
  return text;
}

std::string ApplicationErrorText(const os::FailureOrigin& origin) {
  std::string text = "Exception " + origin.typeName;
  if (origin.module) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    text.append(" in module ").append(*origin.module).append(" at ");
    for (int shift = origin.offset > 0xFFFFFFFFu ? 60 : 28; shift >= 0; shift -= 4)
      text += kHex[(origin.offset >> shift) & 0xF];
  }
  text.append(".\r\n\r\n");
  return text;
}
