#include "ui/text/freetype/FaceChooser.h"

#include "base/Exceptions.h"
#include "ui/text/freetype/HarfBuzz.h"

namespace text {

namespace {

bool JoinsPrevious(char32_t codePoint) {
  if (codePoint < 0x80) return false;  // ASCII has no marks and no joiners
  constexpr char32_t kZeroWidthNonJoiner = 0x200C, kZeroWidthJoiner = 0x200D;
  if (codePoint == kZeroWidthNonJoiner || codePoint == kZeroWidthJoiner) return true;
  if (codePoint >= 0xFE00 && codePoint <= 0xFE0F) return true;  // variation selectors
  const HarfBuzz* hb = LoadHarfBuzz();
  if (hb == nullptr) return false;
  switch (hb->unicodeGeneralCategory(hb->unicodeFuncsGetDefault(), codePoint)) {
    case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK:
      return true;
    default:
      return false;
  }
}

}  // namespace

FaceChooser::FaceChooser(std::shared_ptr<FreeTypeLibrary> library, const FontFile& primary, int height)
    : library_(std::move(library)),
      height_(height),
      primary_(std::make_unique<Typeface>(library_, primary, height)),
      // Fallbacks are asked for in the primary's weight and slant.
      bold_(primary_->glyphs.GetFace().IsBold()),
      italic_(primary_->glyphs.GetFace().IsItalic()) {}

const Typeface& FaceChooser::For(char32_t codePoint, const Typeface* previous) {
  if (previous != nullptr && JoinsPrevious(codePoint) && previous->Has(codePoint)) return *previous;
  if (primary_->Has(codePoint)) return *primary_;
  return Fallback(codePoint);
}

const Typeface& FaceChooser::Fallback(char32_t codePoint) {
  auto found = chosen_.find(codePoint);
  if (found != chosen_.end()) return *found->second;
  const Typeface* face = primary_.get();
  if (auto file = MatchFallbackFile(codePoint, bold_, italic_)) {
    try {
      face = &Open(*file);
    } catch (const Exception&) {
      // A font that cannot be used leaves the character to the missing-glyph box.
    }
  }
  chosen_.emplace(codePoint, face);
  return *face;
}

const Typeface& FaceChooser::Open(const FontFile& file) {
  for (const auto& fallback : fallbacks_) {
    const FontFile& open = fallback->glyphs.GetFace().File();
    if (open.path == file.path && open.index == file.index) return *fallback;
  }
  return *fallbacks_.emplace_back(std::make_unique<Typeface>(library_, file, height_));
}

}  // namespace text
