#include "ui/graphics/Bitmap.h"

#include <algorithm>
#include <array>
#include <utility>

#include "base/Exceptions.h"
#include "ui/graphics/BmpFile.h"

TColor TBitmap::TransparentColor() const {
  if (BitsPerPixel() == 1) return clWhite;
  return Height() > 0 ? Pixel(0, Height() - 1) : clWhite;
}

void TBitmap::ReadData(std::span<const std::byte> data) {
  if (data.size() < 4) throw EInvalidGraphic(kInvalidBitmap);
  std::uint32_t length = 0;
  for (int i = 3; i >= 0; --i)
    length = length << 8 | std::to_integer<std::uint32_t>(data[static_cast<std::size_t>(i)]);
  if (length != data.size() - 4) throw EInvalidGraphic(kInvalidBitmap);
  LoadFromBmp(data.subspan(4));
}

void TBitmap::LoadFromBmp(std::span<const std::byte> file) {
  image_ = ReadBmp(file);
  Changed();
}

template <typename Sample, typename IsClear>
void TBitmap::AddRuns(const Sample* row, IsClear isClear) {
  const int width = image_.width;
  for (int x = 0; x < width;) {
    while (x < width && isClear(row[x])) ++x;
    const int first = x;
    while (x < width && !isClear(row[x])) ++x;
    if (x > first) runs_.push_back({first, x});
  }
}

void TBitmap::BuildMask() {
  // The display takes the same 0x00RRGGBB pixels, so the colours compare as
  // they are; indexed pixels by their index, each colour compared once.
  const TColor transparent = TransparentColor();
  std::array<bool, 256> clearIndex{};
  for (std::size_t i = 0; i < image_.table.size(); ++i) clearIndex[i] = image_.table[i] == transparent;
  runs_.clear();
  rowStart_.assign(1, 0);
  const auto width = static_cast<std::size_t>(image_.width);
  for (std::size_t y = 0; y < static_cast<std::size_t>(image_.height); ++y) {
    if (image_.table.empty()) {
      AddRuns(image_.colors.data() + y * width, [&](TColor pixel) { return pixel == transparent; });
    } else {
      AddRuns(image_.indices.data() + y * width, [&](std::uint8_t index) { return clearIndex[index]; });
    }
    rowStart_.push_back(runs_.size());
  }
  maskBuilt_ = true;
  ++maskBuilds_;
}

void TBitmap::Draw(core::Canvas& canvas, int x, int y) {
  TRect clip = canvas.ClipRect().Intersect(TRect::FromSize(x, y, Width(), Height()));
  if (clip.IsEmpty()) return;
  if (Transparent() && !maskBuilt_) BuildMask();
  const int left = clip.Left - x, right = clip.Right - x;
  const auto draw = [&](int row, int first, int end) {
    first = std::max(first, left);
    end = std::min(end, right);
    if (first >= end) return;
    image_.DrawRow(first, row, end - first, [&](int from, int count, const auto& colorAt) {
      canvas.SetPixels(x + from, y + row, count, colorAt);
    });
  };
  for (int row = clip.Top - y; row < clip.Bottom - y; ++row) {
    if (!Transparent()) {
      draw(row, 0, Width());
      continue;
    }
    for (std::size_t i = rowStart_[row]; i < rowStart_[row + 1]; ++i) draw(row, runs_[i].first, runs_[i].end);
  }
}
