#include "tools/picture/Regions.h"

namespace picture {

Regions MakeRegions(const Outline& outline) {
  Regions regions{};
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      if (outline[y].Contains(x) && !InCutOut(x, y)) regions[y][x] = Region::Orange;
    }
  }
  auto orange = [&](int x, int y) {
    return x >= 0 && x < kWidth && y >= 0 && y < kHeight && regions[y][x] == Region::Orange;
  };
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      if (regions[y][x] == Region::Orange) continue;
      if (orange(x - 1, y) || orange(x + 1, y) || orange(x, y - 1) || orange(x, y + 1)) {
        regions[y][x] = Region::Ring;
      }
    }
  }
  return regions;
}

}  // namespace picture
