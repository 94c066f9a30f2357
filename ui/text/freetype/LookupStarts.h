// Where a font's OpenType layout can act. A lookup tries each glyph of a
// run in turn and goes on only at a glyph its first coverage holds (a pair's
// first glyph, a context's first input, a mark attachment's mark); lookups
// it calls from a context act only after such a start. So a run none of
// whose glyphs any lookup can start at is left as it is by shaping, and
// finding that needs nothing but the font's GSUB and GPOS tables.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace text {

enum class LayoutTable { kSubstitution, kPositioning };  // GSUB, GPOS

// Marks in `starts` (indexed by glyph, 65536 long) every glyph at which a
// lookup of one of `features` in this table can start; an empty table has
// none. False, leaving `starts` as it was, when the table cannot be read
// with certainty: damaged, of a layout this reader does not know, with
// feature variations, which swap lookups in by the font's axes, leading
// the reader over the same bytes far more often than a laid-out table does,
// or naming more lookups, subtables or coverages than any laid-out table.
// The work is bounded by the table's size, whatever its offsets say.
bool MarkLookupStarts(std::span<const unsigned char> table, LayoutTable kind,
                      std::span<const std::uint32_t> features, std::vector<bool>& starts);

}  // namespace text
