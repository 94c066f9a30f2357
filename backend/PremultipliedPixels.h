// The pixels a window with an alpha channel is given, for desktops that
// blend windows by it (compositors): premultiplied 0xAARRGGBB words, fully
// transparent where the window's shape hides the pixel and opaque
// elsewhere, but for the edges of letters drawn over the see-through key
// colour, whose alpha is the letter's coverage there. A compositor that does
// not clip by the shape then shows what lies beneath in the see-through
// pixels instead of their stale contents, and letters blend with it without
// a fringe of the key colour.
#pragma once

#include <algorithm>
#include <cstdint>

namespace backend {

// A pixel drawn as `coverage` of some colour over `key` keeps only that
// colour's share: rgb - key * (255 - coverage) / 255 in each channel.
inline std::uint32_t PremultipliedPixel(std::uint32_t rgb, std::uint8_t alpha, std::uint32_t key) {
  constexpr std::uint32_t kOpaque = 0xff000000u;
  if (alpha == 0xff) return rgb | kOpaque;
  if (alpha == 0) return 0;  // alpha 0 premultiplied leaves no colour either
  std::uint32_t out = static_cast<std::uint32_t>(alpha) << 24;
  for (int shift = 0; shift < 24; shift += 8) {
    const int channel = static_cast<int>((rgb >> shift) & 0xff);
    const int keyShare = (static_cast<int>((key >> shift) & 0xff) * (255 - alpha) + 127) / 255;
    out |= static_cast<std::uint32_t>(std::clamp(channel - keyShare, 0, static_cast<int>(alpha))) << shift;
  }
  return out;
}

// `alpha` holds a byte a pixel as Shape's mask does; null when the window
// has no shape and every pixel is opaque.
inline void PremultiplyRow(const std::uint32_t* rgb, const std::uint8_t* alpha, std::uint32_t key, int count,
                           std::uint32_t* out) {
  constexpr std::uint32_t kOpaque = 0xff000000u;
  if (alpha == nullptr) {
    for (int x = 0; x < count; ++x) out[x] = rgb[x] | kOpaque;
    return;
  }
  for (int x = 0; x < count; ++x) out[x] = PremultipliedPixel(rgb[x], alpha[x], key);
}

}  // namespace backend
