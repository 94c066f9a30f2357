#include "tools/picture/Texture.h"

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

#include "tools/picture/Random.h"

namespace picture {

namespace {

constexpr std::uint64_t kSeed = 0xC10C4;
constexpr int kColours = static_cast<int>(kOranges.size());

struct Place {
  int row, column;
};

int ColourOf(std::uint8_t entry) {
  return static_cast<int>(std::ranges::find(kOranges, entry) - kOranges.begin());
}

}  // namespace

Tile SolveTexture(const Regions& regions) {
  // How many orange pixels of the picture show each place of the tile.
  std::array<std::array<int, kTile>, kTile> shown{};
  int mostShown = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      if (regions[y][x] != Region::Orange) continue;
      mostShown = std::max(mostShown, ++shown[y % kTile][x % kTile]);
    }
  }

  Random random(kSeed);
  std::vector<std::uint8_t> deck;
  for (int c = 0; c < kColours; ++c)
    deck.insert(deck.end(), static_cast<std::size_t>(kTileCounts[c]), kOranges[c]);
  for (std::size_t i = deck.size() - 1; i > 0; --i) std::swap(deck[i], deck[random.Below(i + 1)]);
  Tile tile;
  std::array<int, kColours> surplus{};  // pixels of the picture beyond the required count
  for (int c = 0; c < kColours; ++c) surplus[c] = -kOrangeCounts[c];
  for (int row = 0; row < kTile; ++row) {
    for (int column = 0; column < kTile; ++column) {
      if (shown[row][column] == 0) throw std::runtime_error("a place of the dither tile is never shown");
      tile[row][column] = deck[static_cast<std::size_t>(row * kTile + column)];
      surplus[ColourOf(tile[row][column])] += shown[row][column];
    }
  }

  // Swapping a place of colour a shown u times with one of colour b shown v
  // times hands u - v pixels of the picture from a to b and leaves the tile's
  // counts alone.
  while (std::ranges::any_of(surplus, [](int s) { return s != 0; })) {
    int a = static_cast<int>(std::ranges::max_element(surplus) - surplus.begin());
    int b = static_cast<int>(std::ranges::min_element(surplus) - surplus.begin());
    std::vector<std::vector<std::vector<Place>>> places(kColours,
                                                        std::vector<std::vector<Place>>(mostShown + 1));
    for (int row = 0; row < kTile; ++row) {
      for (int column = 0; column < kTile; ++column) {
        places[ColourOf(tile[row][column])][shown[row][column]].push_back({row, column});
      }
    }
    bool swapped = false;
    for (int step = std::min({surplus[a], -surplus[b], mostShown - 1}); step > 0 && !swapped; --step) {
      for (int u = mostShown; u - step >= 1 && !swapped; --u) {
        const auto& from = places[a][u];
        const auto& to = places[b][u - step];
        if (from.empty() || to.empty()) continue;
        Place p = from[random.Below(from.size())];
        Place q = to[random.Below(to.size())];
        std::swap(tile[p.row][p.column], tile[q.row][q.column]);
        surplus[a] -= step;
        surplus[b] += step;
        swapped = true;
      }
    }
    if (!swapped) throw std::runtime_error("the dither cannot meet the required counts");
  }
  return tile;
}

}  // namespace picture
