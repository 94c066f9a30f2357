#include <string>
#include <type_traits>

#include "ui/description/Description.h"

namespace description {

namespace {

// Quoted runs for printable text and "#" codes for control characters, so
// that a caption with line breaks reads as it would in the description.
std::string DescribeString(const std::string& text) {
  if (text.empty()) return "''";
  std::string out;
  bool quoted = false;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    const bool control = byte < 0x20 || byte == 0x7F;
    if (control == quoted) {
      out.push_back('\'');
      quoted = !quoted;
    }
    if (control) {
      out += "#" + std::to_string(byte);
    } else {
      out.push_back(c);
      if (c == '\'') out.push_back('\'');
    }
  }
  if (quoted) out.push_back('\'');
  return out;
}

std::string DescribeSet(const Set& set) {
  std::string out = "[";
  for (const std::string& element : set) {
    if (out.size() > 1) out += ", ";
    out += element;
  }
  return out + "]";
}

std::string DescribeBinary(const Binary& data) {
  constexpr std::string_view kHex = "0123456789ABCDEF";
  std::string out = "{";
  for (std::size_t i = 0; i < data.size() && i < kDescribedBytes; ++i) {
    const auto byte = std::to_integer<unsigned>(data[i]);
    out.push_back(kHex[byte >> 4]);
    out.push_back(kHex[byte & 0xF]);
  }
  if (data.size() <= kDescribedBytes) return out + "}";
  return out + "...} (" + std::to_string(data.size()) + " bytes)";
}

}  // namespace

std::string Describe(const Value& value) {
  return std::visit(
      [](const auto& alternative) -> std::string {
        using T = std::decay_t<decltype(alternative)>;
        if constexpr (std::is_same_v<T, std::int32_t>) {
          return std::to_string(alternative);
        } else if constexpr (std::is_same_v<T, std::string>) {
          return DescribeString(alternative);
        } else if constexpr (std::is_same_v<T, Identifier>) {
          return alternative.name;
        } else if constexpr (std::is_same_v<T, Set>) {
          return DescribeSet(alternative);
        } else {
          return DescribeBinary(alternative);
        }
      },
      value);
}

}  // namespace description
