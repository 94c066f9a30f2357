#include "tools/picture/IconArtwork.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "tools/picture/BmpWriter.h"

namespace picture {

namespace {

// Samples along each side of an icon pixel: enough for smooth edges at 16
// pixels, where one icon pixel spans fifteen of the picture's.
constexpr int kSamples = 8;
constexpr double kMargin = (kFrame - kWidth) / 2;

// The ellipse of Artwork.h passes through the centres of the disc's end
// pixels; the disc's own edge lies half a pixel further out.
bool InDisc(double x, double y) {
  const double dx = (x - (kCentreX + 0.5)) / (kHalfWidth + 0.5);
  const double dy = (y - (kCentreY + 0.5)) / (kHalfHeight + 0.5);
  return dx * dx + dy * dy <= 1;
}

bool InCutOut(double x, double y) {
  const double left = kCutLeft, right = kCutRight + 1, top = kCutTop, bottom = kCutBottom + 1;
  if (x < left || x >= right || y < top || y >= bottom) return false;
  const double nearestX = std::clamp(x, left + kCutRadius, right - kCutRadius);
  const double nearestY = std::clamp(y, top + kCutRadius, bottom - kCutRadius);
  return (x - nearestX) * (x - nearestX) + (y - nearestY) * (y - nearestY) <= kCutRadius * kCutRadius;
}

std::uint32_t MeanOrange() {
  std::array<double, 3> sum{};
  for (std::size_t i = 0; i < kOranges.size(); ++i) {
    const Rgb entry = PaletteEntry(kOranges[i]);
    sum[0] += entry.r * kOrangeCounts[i];
    sum[1] += entry.g * kOrangeCounts[i];
    sum[2] += entry.b * kOrangeCounts[i];
  }
  std::uint32_t colour = 0;
  for (double channel : sum)
    colour = colour << 8 | static_cast<std::uint32_t>(std::lround(channel / kOrangeTotal));
  return colour;
}

// Calls `visit` with the part at each sample point of the icon pixel (column, row).
template <typename Visit>
void ForEachSample(int size, int column, int row, Visit visit) {
  const double scale = kFrame / size;
  for (int j = 0; j < kSamples; ++j) {
    for (int i = 0; i < kSamples; ++i) {
      const double x = (column + (i + 0.5) / kSamples) * scale - kMargin;
      const double y = (row + (j + 0.5) / kSamples) * scale;
      visit(PartAt(x, y));
    }
  }
}

}  // namespace

IconPart PartAt(double x, double y) {
  const double right = kButtonLeft + kButtonWidth, bottom = kButtonTop + kButtonHeight;
  if (x >= kButtonLeft && x < right && y >= kButtonTop && y < bottom) {
    const bool border = x < kButtonLeft + 1 || x >= right - 1 || y < kButtonTop + 1 || y >= bottom - 1;
    return border ? IconPart::ButtonBorder : IconPart::ButtonFace;
  }
  return InDisc(x, y) && !InCutOut(x, y) ? IconPart::Disc : IconPart::None;
}

std::uint32_t PartColour(IconPart part) {
  switch (part) {
    case IconPart::Disc:
      return MeanOrange();
    case IconPart::ButtonFace:
      return kButtonFace;
    case IconPart::ButtonBorder:
      return kButtonBorder;
    case IconPart::None:
      break;
  }
  return 0;
}

IconImage DrawIcon(int size) {
  IconImage image{size, std::vector<std::uint32_t>(static_cast<std::size_t>(size * size))};
  for (int row = 0; row < size; ++row) {
    for (int column = 0; column < size; ++column) {
      std::array<int, 3> sum{};
      int covered = 0;
      ForEachSample(size, column, row, [&](IconPart part) {
        if (part == IconPart::None) return;
        const std::uint32_t colour = PartColour(part);
        sum[0] += static_cast<int>(colour >> 16 & 0xFF);
        sum[1] += static_cast<int>(colour >> 8 & 0xFF);
        sum[2] += static_cast<int>(colour & 0xFF);
        ++covered;
      });
      if (covered == 0) continue;
      // Straight alpha: the colour is the mean of the covering parts alone.
      std::uint32_t pixel =
          static_cast<std::uint32_t>((covered * 255 + kSamples * kSamples / 2) / (kSamples * kSamples));
      for (int channel : sum)
        pixel = pixel << 8 | static_cast<std::uint32_t>((channel + covered / 2) / covered);
      image.pixels[static_cast<std::size_t>(row * size + column)] = pixel;
    }
  }
  return image;
}

std::vector<IconPart> MajorityParts(int size) {
  std::vector<IconPart> parts(static_cast<std::size_t>(size * size));
  for (int row = 0; row < size; ++row) {
    for (int column = 0; column < size; ++column) {
      std::array<int, 4> counts{};
      ForEachSample(size, column, row, [&](IconPart part) { ++counts[static_cast<std::size_t>(part)]; });
      parts[static_cast<std::size_t>(row * size + column)] =
          static_cast<IconPart>(std::ranges::max_element(counts) - counts.begin());
    }
  }
  return parts;
}

}  // namespace picture
