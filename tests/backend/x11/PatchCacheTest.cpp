// Pixels sent once are copied again only where exactly the same pixels are
// presented, and the patch used longest ago makes room for a new one.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "backend/x11/PatchCache.h"

namespace {

using backend::PatchCache;
using backend::Rect;

constexpr int kWidth = 40, kHeight = 20;

struct Picture {
  Picture() : pixels(kWidth * kHeight) {
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint32_t>(i % 7 * 0x111111);
  }
  backend::PixelView View() const { return {pixels.data(), kWidth, kHeight, kWidth}; }
  std::vector<std::uint32_t> pixels;
};

TEST(PatchCache, FindsExactlyThePixelsSentBeforeWhereverTheyAre) {
  Picture picture;
  // Every seventh column repeats: the patch at 0,0 recurs at 7,1 and 14,0.
  PatchCache cache;
  EXPECT_EQ(cache.Find(picture.View(), {0, 0, 5, 3}), None);
  EXPECT_EQ(cache.Add(picture.View(), {0, 0, 5, 3}, 100), None);
  struct Probe {
    Rect area;
    bool changeAPixel;
    Pixmap expected;
  } const probes[] = {
      {{0, 0, 5, 3}, false, 100},  {{14, 0, 5, 3}, false, 100}, {{0, 0, 5, 3}, true, None},
      {{1, 0, 5, 3}, false, None}, {{0, 0, 4, 3}, false, None}, {{0, 0, 5, 2}, false, None},
  };
  for (const Probe& probe : probes) {
    Picture probed;
    if (probe.changeAPixel) probed.pixels[static_cast<std::size_t>(2 * kWidth + 4)] ^= 1;
    EXPECT_EQ(cache.Find(probed.View(), probe.area), probe.expected)
        << probe.area.x << "," << probe.area.y << " " << probe.area.width << "x" << probe.area.height
        << (probe.changeAPixel ? ", a pixel changed" : "");
  }
}

TEST(PatchCache, ThePatchUsedLongestAgoMakesRoom) {
  // Patches told apart by their size alone.
  std::vector<std::uint32_t> pixels(PatchCache::kMaxPixels);
  const backend::PixelView view{pixels.data(), static_cast<int>(pixels.size()), 1,
                                static_cast<int>(pixels.size())};
  const auto area = [](std::size_t i) { return Rect{0, 0, static_cast<int>(i) + 1, 1}; };
  PatchCache cache;
  for (std::size_t i = 0; i < PatchCache::kCapacity; ++i) ASSERT_EQ(cache.Add(view, area(i), 1000 + i), None);
  // The first is used again: the second is now the one used longest ago.
  ASSERT_EQ(cache.Find(view, area(0)), 1000u);
  EXPECT_EQ(cache.Add(view, area(PatchCache::kCapacity), 2000), 1001u);
  EXPECT_EQ(cache.Find(view, area(1)), None);
  EXPECT_EQ(cache.Find(view, area(0)), 1000u);
  EXPECT_EQ(cache.Find(view, area(PatchCache::kCapacity)), 2000u);
}

}  // namespace
