// Chooses, character by character, the typeface that draws it: the font
// that was asked for when it has the character, else a fallback font that
// fontconfig finds for it, so that AM and PM strings in any script show
// letters rather than missing-glyph boxes.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "ui/text/freetype/Typeface.h"

namespace text {

class FaceChooser {
 public:
  // Throws Exception when the primary file cannot be used at that size.
  FaceChooser(std::shared_ptr<FreeTypeLibrary> library, const FontFile& primary, int height);

  const Typeface& Primary() const { return *primary_; }
  // The typeface for `codePoint`, which follows `previous`. A combining mark
  // or joiner stays with the typeface of the character before it when that
  // typeface has it, so that the two shape together. A character no
  // installed font has gets the primary's missing-glyph box.
  const Typeface& For(char32_t codePoint, const Typeface* previous);

 private:
  const Typeface& Fallback(char32_t codePoint);
  const Typeface& Open(const FontFile& file);

  std::shared_ptr<FreeTypeLibrary> library_;
  int height_;
  std::unique_ptr<Typeface> primary_;
  bool bold_;
  bool italic_;
  std::vector<std::unique_ptr<Typeface>> fallbacks_;
  // Characters the primary lacks, each looked up only once.
  std::unordered_map<char32_t, const Typeface*> chosen_;
};

}  // namespace text
