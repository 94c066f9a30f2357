// The pixels a window with an alpha channel is given, for desktops that
// blend windows by it (compositors): premultiplied 0xAARRGGBB words, fully
// transparent where the window's shape hides the pixel and opaque
// elsewhere. A compositor that does not clip by the shape then shows what
// lies beneath in the see-through pixels instead of their stale contents.
#pragma once

#include <cstdint>

namespace backend {

// `shown` holds a byte a pixel, non-zero where the pixel is shown; null
// when the window has no shape and shows every pixel.
inline void PremultiplyRow(const std::uint32_t* rgb, const std::uint8_t* shown, int count,
                           std::uint32_t* out) {
  constexpr std::uint32_t kOpaque = 0xff000000u;
  if (shown == nullptr) {
    for (int x = 0; x < count; ++x) out[x] = rgb[x] | kOpaque;
    return;
  }
  // Alpha 0 premultiplied leaves no colour either.
  for (int x = 0; x < count; ++x) out[x] = shown[x] != 0 ? rgb[x] | kOpaque : 0;
}

}  // namespace backend
