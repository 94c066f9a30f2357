#include "ui/text/GlyphCache.h"

namespace text {

GlyphCache::GlyphCache(std::unique_ptr<Face> face) : face_(std::move(face)) {
  for (std::size_t codePoint = 0; codePoint < kAsciiCount; ++codePoint) {
    ascii_[codePoint] = face_->Render(static_cast<char32_t>(codePoint));
  }
}

const Glyph& GlyphCache::Find(char32_t codePoint) const {
  if (codePoint < kAsciiCount) return ascii_[codePoint];
  std::lock_guard lock(mutex_);
  auto found = others_.find(codePoint);
  if (found == others_.end()) found = others_.emplace(codePoint, face_->Render(codePoint)).first;
  return found->second;
}

}  // namespace text
