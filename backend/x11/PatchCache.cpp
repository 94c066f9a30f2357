#include "backend/x11/PatchCache.h"

#include <algorithm>
#include <cstring>

namespace backend {
namespace {

const std::uint32_t* Row(const PixelView& pixels, const Rect& area, int y) {
  return pixels.pixels + static_cast<std::size_t>(area.y + y) * static_cast<std::size_t>(pixels.stride) +
         area.x;
}

// FNV-1a over the pixels two at a time, so that most patches are told apart
// without comparing them whole; a tick hashes the patch it presents.
std::uint64_t Hash(const PixelView& pixels, const Rect& area) {
  constexpr std::uint64_t kPrime = 0x100000001b3;
  std::uint64_t hash = 0xcbf29ce484222325;
  for (int y = 0; y < area.height; ++y) {
    const std::uint32_t* row = Row(pixels, area, y);
    int x = 0;
    for (; x + 2 <= area.width; x += 2) {
      std::uint64_t two;
      std::memcpy(&two, row + x, sizeof two);
      hash = (hash ^ two) * kPrime;
    }
    if (x < area.width) hash = (hash ^ row[x]) * kPrime;
  }
  return hash;
}

}  // namespace

Pixmap PatchCache::Find(const PixelView& pixels, const Rect& area) {
  const std::uint64_t hash = Hash(pixels, area);
  const auto rowBytes = static_cast<std::size_t>(area.width) * sizeof(std::uint32_t);
  for (Patch& patch : patches_) {
    if (patch.hash != hash || patch.width != area.width || patch.height != area.height) continue;
    bool same = true;
    for (int y = 0; same && y < area.height; ++y)
      same = std::memcmp(patch.pixels.data() + static_cast<std::size_t>(y) * area.width, Row(pixels, area, y),
                         rowBytes) == 0;
    if (!same) continue;
    patch.used = ++now_;
    return patch.pixmap;
  }
  return None;
}

Pixmap PatchCache::Add(const PixelView& pixels, const Rect& area, Pixmap pixmap) {
  Pixmap evicted = None;
  Patch* patch = nullptr;
  if (patches_.size() < kCapacity) {
    patch = &patches_.emplace_back();
  } else {
    patch = &*std::min_element(patches_.begin(), patches_.end(),
                               [](const Patch& a, const Patch& b) { return a.used < b.used; });
    evicted = patch->pixmap;
  }
  patch->width = area.width;
  patch->height = area.height;
  patch->hash = Hash(pixels, area);
  patch->pixels.clear();
  for (int y = 0; y < area.height; ++y) {
    const std::uint32_t* row = Row(pixels, area, y);
    patch->pixels.insert(patch->pixels.end(), row, row + area.width);
  }
  patch->pixmap = pixmap;
  patch->used = ++now_;
  return evicted;
}

}  // namespace backend
