// The bitmap graphic: a BMP file decoded to the display's pixel format. When
// it is drawn transparent, the pixels of its transparent colour are left out:
// a mask, built at the first such draw and kept until the picture or its
// transparency changes, says which pixels are drawn.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "ui/graphics/BmpFile.h"
#include "ui/graphics/Graphic.h"

class TBitmap : public TGraphic {
 public:
  int Width() const override { return image_.width; }
  int Height() const override { return image_.height; }
  int BitsPerPixel() const { return image_.bitsPerPixel; }
  TColor Pixel(int x, int y) const { return image_.Pixel(x, y); }

  // Chosen from the picture itself: white for a picture of two colours, else
  // the colour of the bottom-left pixel.
  TColor TransparentColor() const;

  // Reads the length of the BMP file, unsigned 32-bit little-endian, then
  // the file, which must fill the rest of the data exactly.
  void ReadData(std::span<const std::byte> data) override;
  void LoadFromBmp(std::span<const std::byte> file);
  void Draw(core::Canvas& canvas, int x, int y) override;

  // How often the mask has been built, for checking that it is reused.
  int MaskBuilds() const { return maskBuilds_; }

 protected:
  void Changed() override { maskBuilt_ = false; }

 private:
  // Columns [first, end) of one row that are drawn.
  struct Run {
    int first, end;
  };
  void BuildMask();
  // Adds the drawn runs of one row of pixels or indices.
  template <typename Sample, typename IsClear>
  void AddRuns(const Sample* row, IsClear isClear);
  // The same for a row of indices whose clear ones make a few ranges,
  // sixteen indices judged a step where the processor has SSE2.
  void AddIndexRuns(const std::uint8_t* row, std::span<const std::pair<std::uint8_t, std::uint8_t>> ranges,
                    const std::array<bool, 256>& clearIndex);

  BmpImage image_;
  // The drawn runs of all rows in order; row y's are those from
  // rowStart_[y] up to rowStart_[y + 1].
  std::vector<Run> runs_;
  std::vector<std::size_t> rowStart_;
  bool maskBuilt_ = false;
  int maskBuilds_ = 0;
};
