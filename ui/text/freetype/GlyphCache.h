// The rendered glyphs of one face, kept so that measuring and drawing the
// same text again costs no rendering and no allocation.
#pragma once

#include <memory>
#include <unordered_map>

#include "ui/text/GlyphTile.h"
#include "ui/text/freetype/Face.h"

namespace text {

class GlyphCache {
 public:
  explicit GlyphCache(std::unique_ptr<Face> face);

  const Face& GetFace() const { return *face_; }
  const FaceMetrics& Metrics() const { return face_->Metrics(); }
  // The glyph with this index in the face, rendered on first use.
  const Glyph& Find(unsigned glyphIndex) const { return Cached(glyphIndex).glyph; }

  // A rendered glyph with its tile in the colours it was last drawn in.
  struct Entry {
    Glyph glyph;
    GlyphTile tile;
  };
  // The entry of that glyph; it stays where it is for the cache's life.
  Entry& Cached(unsigned glyphIndex) const;

 private:
  std::unique_ptr<Face> face_;
  // Node-based, so references handed out stay valid while it grows.
  mutable std::unordered_map<unsigned, Entry> glyphs_;
};

}  // namespace text
