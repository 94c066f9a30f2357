#include "backend/x11/ShapeBands.h"

#include <utility>

namespace backend {
namespace {

using Runs = std::vector<std::pair<int, int>>;  // start, length

void FindRuns(const std::uint8_t* row, int width, Runs& runs) {
  runs.clear();
  int x = 0;
  while (x < width) {
    while (x < width && row[x] == 0) ++x;
    const int start = x;
    while (x < width && row[x] != 0) ++x;
    if (x > start) runs.emplace_back(start, x - start);
  }
}

}  // namespace

std::vector<XRectangle> MaskToBands(const MaskView& mask) {
  std::vector<XRectangle> bands;
  if (mask.bits == nullptr || mask.width <= 0 || mask.height <= 0) return bands;
  Runs previous;
  Runs runs;
  std::size_t bandStart = 0;
  for (int y = 0; y < mask.height; ++y) {
    FindRuns(mask.bits + static_cast<std::size_t>(y) * static_cast<std::size_t>(mask.width), mask.width,
             runs);
    if (y > 0 && runs == previous) {
      for (std::size_t i = bandStart; i < bands.size(); ++i) ++bands[i].height;
      continue;
    }
    bandStart = bands.size();
    for (const auto& [start, length] : runs)
      bands.push_back(
          {static_cast<short>(start), static_cast<short>(y), static_cast<unsigned short>(length), 1});
    std::swap(previous, runs);
  }
  return bands;
}

}  // namespace backend
