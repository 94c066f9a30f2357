#include "ui/text/freetype/GlyphCache.h"

namespace text {

GlyphCache::GlyphCache(std::unique_ptr<Face> face) : face_(std::move(face)) {}

GlyphCache::Entry& GlyphCache::Cached(unsigned glyphIndex) const {
  auto found = glyphs_.find(glyphIndex);
  if (found == glyphs_.end()) found = glyphs_.emplace(glyphIndex, Entry{face_->Render(glyphIndex), {}}).first;
  return found->second;
}

}  // namespace text
