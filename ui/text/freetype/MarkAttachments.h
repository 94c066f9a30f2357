// Which glyphs a font's mark attachments can move. A lookup that attaches
// marks to bases, ligatures or other marks starts at a mark: the bases it
// names move nothing on their own, so a run without marks passes it
// untouched.
#pragma once

#include <span>

struct hb_set_t;

namespace text {

// Reads the font's GPOS table: adds the index of each mark attachment
// lookup to `lookups` and the marks it starts at to `marks`. A lookup whose
// tables cannot be read is left out, so that its callers treat it as one
// that may touch any glyph it names.
void CollectMarkAttachments(std::span<const unsigned char> gpos, hb_set_t* lookups, hb_set_t* marks);

}  // namespace text
