// Line breaks, tabs and the other C0 and C1 controls are the caller's to act
// on: a font has no picture for them but its missing-glyph box, so every
// text engine gives them no room and draws nothing for them.
#pragma once

namespace text {

inline bool IsControlCharacter(char32_t codePoint) {
  return codePoint < 0x20 || (codePoint >= 0x7F && codePoint < 0xA0);
}

}  // namespace text
