#include "ui/graphics/Bitmap.h"

#include <algorithm>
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

void TBitmap::BuildMask() {
  // The display takes the same 0x00RRGGBB pixels, so the colours compare as they are.
  const TColor transparent = TransparentColor();
  runs_.clear();
  rowStart_.assign(1, 0);
  for (int y = 0; y < Height(); ++y) {
    int x = 0;
    while (x < Width()) {
      while (x < Width() && Pixel(x, y) == transparent) ++x;
      int first = x;
      while (x < Width() && Pixel(x, y) != transparent) ++x;
      if (x > first) runs_.push_back({first, x});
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
  for (int row = clip.Top - y; row < clip.Bottom - y; ++row) {
    auto draw = [&](int first, int end) {
      first = std::max(first, clip.Left - x);
      end = std::min(end, clip.Right - x);
      for (int column = first; column < end; ++column)
        canvas.SetPixel(x + column, y + row, Pixel(column, row));
    };
    if (!Transparent()) {
      draw(0, Width());
      continue;
    }
    for (std::size_t i = rowStart_[row]; i < rowStart_[row + 1]; ++i) draw(runs_[i].first, runs_[i].end);
  }
}
