#include "tools/picture/MakePicture.h"

#include <stdexcept>
#include <string>

#include "tools/picture/Texture.h"

namespace picture {

namespace {

void Expect(int count, int wanted, const char* what) {
  if (count != wanted) {
    throw std::runtime_error(std::string(what) + ": " + std::to_string(count) + " pixels, not " +
                             std::to_string(wanted));
  }
}

}  // namespace

PictureFiles MakePicture() {
  const Outline outline = SolveOutline();
  const Regions regions = MakeRegions(outline);
  const Tile tile = SolveTexture(regions);
  Indices indices{};
  std::array<int, 256> counts{};
  int cutOutRing = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      switch (regions[y][x]) {
        case Region::Orange:
          indices[y][x] = tile[y % kTile][x % kTile];
          break;
        case Region::Ring:
          indices[y][x] = kEdgeRing;
          cutOutRing += InCutOut(x, y);
          break;
        case Region::Background:
          indices[y][x] = kBackground;
          break;
      }
      ++counts[indices[y][x]];
    }
  }
  Expect(counts[kBackground], kBackgroundCount, "background");
  Expect(counts[kEdgeRing] - cutOutRing, kOuterRing, "ring around the disc");
  Expect(cutOutRing, kCutOutRing, "ring along the cut-out");
  for (std::size_t i = 0; i < kOranges.size(); ++i) Expect(counts[kOranges[i]], kOrangeCounts[i], "orange");

  PictureFiles files;
  files.bmp = EncodeBmp(indices);
  files.block = PictureBlock(files.bmp);
  return files;
}

}  // namespace picture
