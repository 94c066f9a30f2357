#include "base/Utf8.h"

#include <algorithm>

namespace base {

namespace {

struct Decoded {
  char32_t codePoint = 0;
  std::size_t length = 0;  // 0: not a well-formed sequence
};

Decoded Decode(std::string_view text) {
  if (text.empty()) return {};
  const auto lead = static_cast<unsigned char>(text[0]);
  if (lead < 0x80) return {lead, 1};
  std::size_t length = 0;
  char32_t codePoint = 0;
  char32_t smallest = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, codePoint = lead & 0x1Fu, smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, codePoint = lead & 0x0Fu, smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, codePoint = lead & 0x07u, smallest = 0x10000;
  } else {
    return {};
  }
  if (text.size() < length) return {};
  for (std::size_t i = 1; i < length; ++i) {
    if (StartsCharacter(text[i])) return {};
    codePoint = (codePoint << 6) | (static_cast<unsigned char>(text[i]) & 0x3Fu);
  }
  // Overlong forms, UTF-16 surrogates and values past Unicode are not text.
  if (codePoint < smallest || codePoint > kMaxCodePoint || IsSurrogate(codePoint)) return {};
  return {codePoint, length};
}

}  // namespace

std::size_t SequenceLength(std::string_view text) { return Decode(text).length; }

char32_t DecodeCodePoint(std::string_view text, std::size_t& pos) {
  const Decoded decoded = Decode(text.substr(pos));
  if (decoded.length == 0) {
    ++pos;
    return kReplacementCharacter;
  }
  pos += decoded.length;
  return decoded.codePoint;
}

void AppendUtf8(std::string& out, char32_t codePoint) {
  if (codePoint > kMaxCodePoint || IsSurrogate(codePoint)) codePoint = kReplacementCharacter;
  const auto put = [&out](char32_t bits) { out.push_back(static_cast<char>(bits)); };
  if (codePoint < 0x80) {
    put(codePoint);
  } else if (codePoint < 0x800) {
    put(0xC0 | (codePoint >> 6));
    put(0x80 | (codePoint & 0x3F));
  } else if (codePoint < 0x10000) {
    put(0xE0 | (codePoint >> 12));
    put(0x80 | ((codePoint >> 6) & 0x3F));
    put(0x80 | (codePoint & 0x3F));
  } else {
    put(0xF0 | (codePoint >> 18));
    put(0x80 | ((codePoint >> 12) & 0x3F));
    put(0x80 | ((codePoint >> 6) & 0x3F));
    put(0x80 | (codePoint & 0x3F));
  }
}

std::size_t CountCharacters(std::string_view text) {
  return static_cast<std::size_t>(std::ranges::count_if(text, StartsCharacter));
}

std::string_view WholeCharacters(std::string_view text, std::size_t maxBytes) {
  if (text.size() <= maxBytes) return text;
  std::size_t end = maxBytes;
  while (end > 0 && !StartsCharacter(text[end])) --end;
  return text.substr(0, end);
}

std::size_t LastCharacterStart(std::string_view text) {
  std::size_t last = text.size() - 1;
  while (last > 0 && !StartsCharacter(text[last])) --last;
  return last;
}

}  // namespace base
