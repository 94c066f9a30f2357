#include "tools/picture/DescriptionText.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace picture {

namespace {

constexpr std::string_view kObject = "  object Image1: TImage";
constexpr std::string_view kObjectEnd = "  end";
constexpr std::string_view kProperty = "    Picture.Data = {";
constexpr std::string_view kIndent = "      ";
constexpr std::size_t kBytesPerLine = 32;

std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    if (end == std::string_view::npos) end = text.size() - 1;
    lines.emplace_back(text.substr(0, end + 1));
    text.remove_prefix(end + 1);
  }
  return lines;
}

bool Starts(const std::string& line, std::string_view prefix) { return line.starts_with(prefix); }

std::vector<std::string> PropertyLines(std::span<const std::byte> block) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::vector<std::string> lines{std::string(kProperty) + "\n"};
  for (std::size_t at = 0; at < block.size(); at += kBytesPerLine) {
    std::string line(kIndent);
    for (std::size_t i = at; i < std::min(at + kBytesPerLine, block.size()); ++i) {
      auto value = std::to_integer<unsigned>(block[i]);
      line += kDigits[value >> 4];
      line += kDigits[value & 0xF];
    }
    if (at + kBytesPerLine >= block.size()) line += "}";
    lines.push_back(line + "\n");
  }
  return lines;
}

}  // namespace

std::string WithPictureData(std::string_view description, std::span<const std::byte> block) {
  std::vector<std::string> lines = Lines(description);
  auto object = std::ranges::find_if(lines, [](const std::string& l) { return Starts(l, kObject); });
  if (object == lines.end()) throw std::runtime_error("the description has no Image1");
  auto end = std::find_if(object, lines.end(),
                          [](const std::string& l) { return l == std::string(kObjectEnd) + "\n"; });
  auto at = std::find_if(object, end, [](const std::string& l) { return Starts(l, kProperty); });
  if (at != end) {
    auto last = std::find_if(at, end, [](const std::string& l) { return l.find('}') != std::string::npos; });
    if (last == end) throw std::runtime_error("Image1's Picture.Data has no end");
    at = lines.erase(at, last + 1);
  } else {
    at = std::find_if(object, end, [](const std::string& l) { return Starts(l, "    Transparent ="); });
  }
  std::vector<std::string> property = PropertyLines(block);
  lines.insert(at, property.begin(), property.end());
  std::string text;
  for (const std::string& line : lines) text += line;
  return text;
}

}  // namespace picture
