// Mixed left-to-right and right-to-left text on one line: which characters
// read right to left, by the Unicode bidirectional algorithm in a paragraph
// that reads left to right (FriBidi), and the order in which runs of those
// characters stand on the screen. So a time followed or preceded by an Arabic
// or Hebrew AM/PM string keeps its digits reading left to right.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace text {

// Even levels read left to right, odd ones right to left.
using BidiLevel = std::int8_t;

constexpr bool IsRightToLeft(BidiLevel level) { return (level & 1) != 0; }

// Its storage is kept from one text to the next.
class BidiLevels {
 public:
  // The level of each character of `utf8` (characters as base::NextCodePoint
  // reads them). Empty when no character can read right to left, so that the
  // usual Latin text costs one look-up per character and allocates nothing.
  // The levels stay valid until the next call. Throws std::bad_alloc when
  // FriBidi runs out of memory.
  std::span<const BidiLevel> Resolve(std::string_view utf8);

 private:
  std::vector<std::uint32_t> characters_;
  std::vector<std::uint32_t> types_;
  std::vector<std::uint32_t> brackets_;
  std::vector<BidiLevel> levels_;
};

// Puts runs given in logical order into their visual order: from the highest
// level down to the lowest odd one, each stretch of runs at that level or
// above is reversed.
template <typename Run, typename LevelOf>
void OrderVisually(std::span<Run> runs, LevelOf levelOf) {
  if (runs.empty()) return;
  const auto [lowestRun, highestRun] = std::minmax_element(
      runs.begin(), runs.end(), [&](const Run& a, const Run& b) { return levelOf(a) < levelOf(b); });
  const BidiLevel lowest = levelOf(*lowestRun), highest = levelOf(*highestRun);
  const BidiLevel lowestOdd = IsRightToLeft(lowest) ? lowest : static_cast<BidiLevel>(lowest + 1);
  for (BidiLevel level = highest; level >= lowestOdd; --level) {
    for (auto start = runs.begin(); start != runs.end();) {
      if (levelOf(*start) < level) {
        ++start;
        continue;
      }
      const auto end = std::find_if(start, runs.end(), [&](const Run& run) { return levelOf(run) < level; });
      std::reverse(start, end);
      start = end;
    }
  }
}

}  // namespace text
