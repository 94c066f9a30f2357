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
#include <cstdlib>

#include "backend/Backend.h"

namespace backend {

// The coverage pixels of a letter in `ink` drawn over `key` were blended
// with, read from the channel in which the two differ most: the letter's own
// coverage where the blend was exact, at least 1 where the pixel is not the key.
class LetterCoverage {
 public:
  LetterCoverage(std::uint32_t ink, std::uint32_t key) {
    for (int at = 0; at < 24; at += 8)
      if (const int d = std::abs(Channel(ink, at) - Channel(key, at)); d > span_) {
        span_ = d;
        shift_ = at;
      }
    key_ = Channel(key, shift_);
  }
  std::uint8_t operator()(std::uint32_t pixel) const {
    if (span_ == 0) return 0xff;
    const int distance = std::abs(Channel(pixel, shift_) - key_);
    const int coverage = span_ == 255 ? distance : (distance * 255 + span_ / 2) / span_;
    return static_cast<std::uint8_t>(std::clamp(coverage, 1, 255));
  }

 private:
  static int Channel(std::uint32_t color, int shift) { return static_cast<int>((color >> shift) & 0xff); }
  int shift_ = 0, span_ = 0, key_ = 0;
};

// A pixel drawn with `alpha` of some colour over `key` keeps only that
// colour's share: rgb - key * (255 - alpha) / 255 in each channel.
inline std::uint32_t PremultipliedPixel(std::uint32_t rgb, std::uint8_t alpha, std::uint32_t key) {
  constexpr std::uint32_t kOpaque = 0xff000000u;
  if (alpha == 0xff) return rgb | kOpaque;
  std::uint32_t out = static_cast<std::uint32_t>(alpha) << 24;
  for (int shift = 0; shift < 24; shift += 8) {
    const int channel = static_cast<int>((rgb >> shift) & 0xff);
    const int keyShare = (static_cast<int>((key >> shift) & 0xff) * (255 - alpha) + 127) / 255;
    out |= static_cast<std::uint32_t>(std::clamp(channel - keyShare, 0, static_cast<int>(alpha))) << shift;
  }
  return out;
}

// `mask` holds a byte a pixel as Shape's does, with its key and ink; null
// when the window has no shape and every pixel is opaque.
inline void PremultiplyRow(const std::uint32_t* rgb, const std::uint8_t* mask, std::uint32_t key,
                           std::uint32_t ink, int count, std::uint32_t* out) {
  constexpr std::uint32_t kOpaque = 0xff000000u;
  if (mask == nullptr) {
    for (int x = 0; x < count; ++x) out[x] = rgb[x] | kOpaque;
    return;
  }
  const LetterCoverage coverage(ink, key);
  for (int x = 0; x < count; ++x) {
    if (mask[x] == 0)
      out[x] = 0;  // alpha 0 premultiplied leaves no colour either
    else if (mask[x] == Shape::kLetter)
      out[x] = PremultipliedPixel(rgb[x], coverage(rgb[x]), key);
    else
      out[x] = rgb[x] | kOpaque;
  }
}

}  // namespace backend
