#include "ui/text/freetype/BidiLevels.h"

#include <fribidi.h>

#include <new>
#include <type_traits>

#include "base/Utf8.h"

namespace text {

static_assert(std::is_same_v<FriBidiChar, std::uint32_t> && std::is_same_v<FriBidiCharType, std::uint32_t> &&
              std::is_same_v<FriBidiBracketType, std::uint32_t> && std::is_same_v<FriBidiLevel, BidiLevel>);

namespace {

// Right-to-left letters, Arabic digits and the explicit direction controls
// are what can lift a character above the paragraph's level 0.
// ASCII has none of them, which spares a time of day the library's tables.
bool CanReadRightToLeft(char32_t codePoint) {
  if (codePoint < 0x80) return false;
  const FriBidiCharType type = fribidi_get_bidi_type(codePoint);
  return FRIBIDI_IS_RTL(type) || FRIBIDI_IS_ARABIC(type) || FRIBIDI_IS_EXPLICIT(type) ||
         FRIBIDI_IS_ISOLATE(type);
}

}  // namespace

std::span<const BidiLevel> BidiLevels::Resolve(std::string_view utf8) {
  bool any = false;
  for (std::size_t pos = 0; pos < utf8.size() && !any;)
    any = CanReadRightToLeft(base::NextCodePoint(utf8, pos));
  if (!any) return {};

  characters_.clear();
  for (std::size_t pos = 0; pos < utf8.size();) characters_.push_back(base::NextCodePoint(utf8, pos));
  const std::size_t count = characters_.size();
  types_.resize(count);
  brackets_.resize(count);
  levels_.resize(count);
  const auto length = static_cast<FriBidiStrIndex>(count);
  fribidi_get_bidi_types(characters_.data(), length, types_.data());
  fribidi_get_bracket_types(characters_.data(), length, types_.data(), brackets_.data());
  FriBidiParType direction = FRIBIDI_PAR_LTR;
  if (fribidi_get_par_embedding_levels_ex(types_.data(), brackets_.data(), length, &direction,
                                          levels_.data()) == 0) {
    throw std::bad_alloc();
  }
  // The text is one whole line: spaces and invisible controls at its end
  // take the paragraph's level, so they stay at the right end.
  for (std::size_t i = count;
       i > 0 && (FRIBIDI_IS_EXPLICIT_OR_BN_OR_WS(types_[i - 1]) || FRIBIDI_IS_ISOLATE(types_[i - 1])); --i) {
    levels_[i - 1] = 0;
  }
  return levels_;
}

}  // namespace text
