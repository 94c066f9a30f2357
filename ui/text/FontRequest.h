// What a control asks for when it names a font: family, size and style.
#pragma once

#include <compare>
#include <string>

namespace text {

struct FontRequest {
  std::string name;
  // Negative: the character (em) height in pixels. Positive: the cell height
  // (ascent plus descent) in pixels, from which the em height is derived.
  int height = 0;
  bool bold = false;
  bool italic = false;

  friend auto operator<=>(const FontRequest&, const FontRequest&) = default;
};

}  // namespace text
