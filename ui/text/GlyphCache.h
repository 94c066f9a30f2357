// The rendered glyphs of one face, kept so that measuring and drawing the
// same text again costs no rendering and no allocation.
#pragma once

#include <array>
#include <mutex>
#include <unordered_map>

#include "ui/text/Face.h"

namespace text {

class GlyphCache {
 public:
  // Renders all of ASCII up front: the clock's text is almost entirely ASCII,
  // and those glyphs can then be read from any thread without locking.
  explicit GlyphCache(std::unique_ptr<Face> face);

  const FaceMetrics& Metrics() const { return face_->Metrics(); }
  // The glyph for a code point, rendered on first use. A character the face
  // lacks gets the face's missing-glyph box; a fallback face would hook in here.
  const Glyph& Find(char32_t codePoint) const;

 private:
  static constexpr std::size_t kAsciiCount = 128;

  std::unique_ptr<Face> face_;
  std::array<Glyph, kAsciiCount> ascii_;
  mutable std::mutex mutex_;  // guards others_ and the face's glyph slot
  // Node-based, so references handed out stay valid while it grows.
  mutable std::unordered_map<char32_t, Glyph> others_;
};

}  // namespace text
