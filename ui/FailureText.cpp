#include "ui/FailureText.h"

#include <cctype>

namespace {

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The length of the longest prefix of at most max bytes that ends on a character boundary.
std::size_t WholeCharacters(std::string_view text, std::size_t max) {
  if (text.size() <= max) return text.size();
  std::size_t end = max;
  while (end > 0 && IsContinuationByte(text[end])) --end;
  return end;
}

}  // namespace

std::string ApplicationTitleFromPath(std::string_view path) {
  path = path.substr(0, WholeCharacters(path, 255));
  if (auto slash = path.rfind('/'); slash != std::string_view::npos) path.remove_prefix(slash + 1);
  if (auto dot = path.find('.'); dot != std::string_view::npos) path = path.substr(0, dot);
  std::string title(path);
  for (std::size_t i = 1; i < title.size(); ++i) {
    auto c = static_cast<unsigned char>(title[i]);
    if (c < 0x80) title[i] = static_cast<char>(std::tolower(c));
  }
  return title;
}

std::string FailureBoxText(std::string_view message) {
  std::string text(message);
  if (text.empty()) return text;
  std::size_t last = text.size() - 1;
  while (last > 0 && IsContinuationByte(text[last])) --last;
  if (static_cast<unsigned char>(text[last]) > '.') text += '.';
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
