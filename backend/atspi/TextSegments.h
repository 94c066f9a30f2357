// Where a text's characters, words and lines begin and end, as assistive
// technologies walk a text: flat review and say-all ask for the piece at an
// offset, before it or after it, in characters.
#pragma once

#include <cstdint>
#include <string_view>

namespace atspi {

enum class TextUnit {
  Character,
  Word,   // a run of letters and signs with the spaces after it
  Line,   // up to and with its line break
  Whole,  // sentences and paragraphs: a label shows one of each
};

// Offsets in characters; start == end for nothing.
struct TextSegment {
  std::int32_t start = 0;
  std::int32_t end = 0;
};

// AT-SPI's granularity (GetStringAtOffset) and boundary type (GetTextAtOffset
// and its neighbours) as a unit.
TextUnit UnitOfGranularity(std::uint32_t granularity);
TextUnit UnitOfBoundary(std::uint32_t boundary);

// The segment holding character `offset` of the UTF-8 text (an offset past
// the end: the last segment); the one before it and the one after it, which
// are empty at either end of the text.
TextSegment SegmentAt(std::string_view text, TextUnit unit, std::int32_t offset);
TextSegment SegmentBefore(std::string_view text, TextUnit unit, std::int32_t offset);
TextSegment SegmentAfter(std::string_view text, TextUnit unit, std::int32_t offset);

}  // namespace atspi
