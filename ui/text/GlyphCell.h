// One glyph of a line as drawn, so that a new text can be compared with
// the last glyph by glyph: only the cells of the glyphs that differ change.
#pragma once

#include <algorithm>
#include <span>

#include "base/Geometry.h"

namespace text {

// Which glyph of which face, and the cell its pixels lie in, from the line
// box's top-left.
struct GlyphCell {
  const void* face = nullptr;
  unsigned glyph = 0;
  TRect cell;
  bool operator==(const GlyphCell&) const = default;
};

// Where a line drawn as `after` differs from one drawn as `before`: every
// cell of a glyph that is not the same in the same place, in either.
inline TRect ChangedCells(std::span<const GlyphCell> before, std::span<const GlyphCell> after) {
  TRect changed;
  const std::size_t count = std::max(before.size(), after.size());
  for (std::size_t i = 0; i < count; ++i) {
    if (i < before.size() && i < after.size() && before[i] == after[i]) continue;
    if (i < before.size()) changed = changed.Union(before[i].cell);
    if (i < after.size()) changed = changed.Union(after[i].cell);
  }
  return changed;
}

}  // namespace text
