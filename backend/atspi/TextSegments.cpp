#include "backend/atspi/TextSegments.h"

#include <algorithm>
#include <vector>

#include "base/Utf8.h"

namespace atspi {

namespace {

bool IsLineBreak(char32_t c) { return c == '\r' || c == '\n'; }

// The spaces a time is written with, too: no-break and narrow no-break.
bool IsSpace(char32_t c) {
  return c == ' ' || c == '\t' || IsLineBreak(c) || c == 0xA0 || c == 0x2009 || c == 0x202F;
}

std::vector<char32_t> Characters(std::string_view text) {
  std::vector<char32_t> characters;
  for (std::size_t pos = 0; pos < text.size();) characters.push_back(base::NextCodePoint(text, pos));
  return characters;
}

// Where the segment that begins at `start` ends.
std::int32_t SegmentEnd(const std::vector<char32_t>& text, TextUnit unit, std::int32_t start) {
  const auto size = static_cast<std::int32_t>(text.size());
  std::int32_t end = start;
  switch (unit) {
    case TextUnit::Character:
      return std::min(start + 1, size);
    case TextUnit::Word:
      while (end < size && !IsSpace(text[end])) ++end;
      while (end < size && IsSpace(text[end]) && !IsLineBreak(text[end])) ++end;
      // A line break is a word of its own, so that a word never runs on to the next line.
      if (end == start && end < size) ++end;
      return end;
    case TextUnit::Line:
      while (end < size && !IsLineBreak(text[end])) ++end;
      // CR LF and LF CR are one break, as the label draws them.
      if (end < size) ++end;
      if (end < size && IsLineBreak(text[end]) && text[end] != text[end - 1]) ++end;
      return end;
    case TextUnit::Whole:
      break;
  }
  return size;
}

// Every segment in order, each given to `visit` until it returns true.
template <typename Visit>
void ForEachSegment(const std::vector<char32_t>& text, TextUnit unit, Visit&& visit) {
  const auto size = static_cast<std::int32_t>(text.size());
  for (std::int32_t start = 0;;) {
    const std::int32_t end = SegmentEnd(text, unit, start);
    if (visit(TextSegment{start, end}) || end >= size) return;
    start = end;
  }
}

}  // namespace

TextUnit UnitOfGranularity(std::uint32_t granularity) {
  switch (granularity) {
    case 0:
      return TextUnit::Character;
    case 1:
      return TextUnit::Word;
    case 3:
      return TextUnit::Line;
    default:  // sentence, paragraph
      return TextUnit::Whole;
  }
}

TextUnit UnitOfBoundary(std::uint32_t boundary) {
  switch (boundary) {
    case 0:
      return TextUnit::Character;
    case 1:  // word start
    case 2:  // word end
      return TextUnit::Word;
    case 5:  // line start
    case 6:  // line end
      return TextUnit::Line;
    default:  // sentence start and end
      return TextUnit::Whole;
  }
}

TextSegment SegmentAt(std::string_view text, TextUnit unit, std::int32_t offset) {
  const std::vector<char32_t> characters = Characters(text);
  const auto size = static_cast<std::int32_t>(characters.size());
  if (unit == TextUnit::Character) {
    const std::int32_t at = std::clamp(offset, 0, size);
    return {at, std::min(at + 1, size)};
  }
  TextSegment found;
  ForEachSegment(characters, unit, [&](TextSegment segment) {
    found = segment;
    return offset < segment.end;
  });
  return found;
}

TextSegment SegmentBefore(std::string_view text, TextUnit unit, std::int32_t offset) {
  const TextSegment at = SegmentAt(text, unit, offset);
  if (at.start == 0) return {0, 0};
  return SegmentAt(text, unit, at.start - 1);
}

TextSegment SegmentAfter(std::string_view text, TextUnit unit, std::int32_t offset) {
  const TextSegment at = SegmentAt(text, unit, offset);
  const auto size = static_cast<std::int32_t>(base::CountCharacters(text));
  if (at.end >= size) return {size, size};
  return SegmentAt(text, unit, at.end);
}

}  // namespace atspi
