#include "ui/FailureText.h"

#include "base/AsciiCase.h"
#include "base/Utf8.h"

std::string ApplicationTitleFromPath(std::string_view path) {
  path = base::WholeCharacters(path, 255);
  if (auto slash = path.rfind('/'); slash != std::string_view::npos) path.remove_prefix(slash + 1);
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

std::string ApplicationErrorText(std::string_view typeName, std::string_view moduleName,
                                 std::uintptr_t offset) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string address;
  for (int shift = offset > 0xFFFFFFFFu ? 60 : 28; shift >= 0; shift -= 4)
    address += kHex[(offset >> shift) & 0xF];
  std::string text = "Exception ";
  text.append(typeName).append(" in module ").append(moduleName).append(" at ").append(address);
  text.append(".\r\n\r\n");
  return text;
}
