// Drawing a bitmap with its transparent colour left out: which pixels reach
// the canvas, and that the mask is built once and kept until the picture or
// its transparency changes.
#include <gtest/gtest.h>

#include "tests/ui/PictureBmp.h"
#include "ui/core/Canvas.h"
#include "ui/graphics/Bitmap.h"

using testing_support::BmpParts;
using testing_support::MakeBmp;
using testing_support::PixelsOf;

namespace {

constexpr TColor kBeneath = RgbColor(1, 2, 3);
constexpr TColor kRed = RgbColor(255, 0, 0), kOrange = RgbColor(255, 102, 51);

// A 3 x 2 picture whose bottom-left pixel, and one more, are of the first
// of two black entries, with a pixel of the second black entry beside them.
BmpParts TwoBlacks() {
  return {.width = 3,
          .height = 2,
          .bitsPerPixel = 8,
          .table = {clBlack, clBlack, kOrange, kRed},
          .colorsUsed = 4,
          .rows = {{0, 1, 2}, {3, 0, 2}}};
}

std::vector<TColor> DrawOn(TBitmap& bitmap, const TRect& clip, TPoint at = {0, 0}) {
  base::PixelBuffer target(3, 2, kBeneath);
  core::Canvas canvas(target, {0, 0}, clip);
  bitmap.Draw(canvas, at.X, at.Y);
  return PixelsOf(target);
}

TBitmap Load(const BmpParts& parts, bool transparent) {
  TBitmap bitmap;
  bitmap.LoadFromBmp(MakeBmp(parts));
  bitmap.SetTransparent(transparent);
  return bitmap;
}

TEST(PictureMask, TransparentLeavesOutEveryPixelOfTheColourWhateverItsEntry) {
  TBitmap bitmap = Load(TwoBlacks(), true);
  EXPECT_EQ(DrawOn(bitmap, {0, 0, 3, 2}),
            (std::vector<TColor>{kRed, kBeneath, kOrange, kBeneath, kBeneath, kOrange}));
}

TEST(PictureMask, OpaqueDrawsEveryPixel) {
  TBitmap bitmap = Load(TwoBlacks(), false);
  EXPECT_EQ(DrawOn(bitmap, {0, 0, 3, 2}),
            (std::vector<TColor>{kRed, clBlack, kOrange, clBlack, clBlack, kOrange}));
  EXPECT_EQ(bitmap.MaskBuilds(), 0);
}

TEST(PictureMask, TwoColourPicturesLeaveOutWhite) {
  TBitmap bitmap = Load(
      {.width = 3, .height = 1, .bitsPerPixel = 1, .table = {kRed, clWhite}, .rows = {{0b01000000}}}, true);
  EXPECT_EQ(DrawOn(bitmap, {0, 0, 3, 2}),
            (std::vector<TColor>{kRed, kBeneath, kRed, kBeneath, kBeneath, kBeneath}));
}

TEST(PictureMask, OnlyTheClippedAreaIsDrawnAtThePlaceAsked) {
  TBitmap bitmap = Load(TwoBlacks(), true);
  EXPECT_EQ(DrawOn(bitmap, {1, 0, 3, 2}, {1, 0}),
            (std::vector<TColor>{kBeneath, kRed, kBeneath, kBeneath, kBeneath, kBeneath}));
}

TEST(PictureMask, IsBuiltAtTheFirstDrawAndKeptUntilThePictureOrItsTransparencyChanges) {
  TBitmap bitmap = Load(TwoBlacks(), true);
  EXPECT_EQ(bitmap.MaskBuilds(), 0);
  for (int i = 0; i < 3; ++i) DrawOn(bitmap, {0, 0, 3, 2});
  EXPECT_EQ(bitmap.MaskBuilds(), 1);

  bitmap.SetTransparent(false);
  bitmap.SetTransparent(true);
  DrawOn(bitmap, {0, 0, 3, 2});
  EXPECT_EQ(bitmap.MaskBuilds(), 2);

  BmpParts red = TwoBlacks();
  red.rows = {{3, 3, 3}, {0, 0, 0}};  // now red is the transparent colour
  bitmap.LoadFromBmp(MakeBmp(red));
  EXPECT_EQ(DrawOn(bitmap, {0, 0, 3, 2}),
            (std::vector<TColor>{clBlack, clBlack, clBlack, kBeneath, kBeneath, kBeneath}));
  EXPECT_EQ(bitmap.MaskBuilds(), 3);
}

// Indices are judged sixteen at a time when the transparent ones make a few
// ranges: for such sets and others, at widths across those steps, exactly
// the pixels whose entry has the transparent colour are left out.
TEST(PictureMask, EveryIndexOfTheTransparentColourIsLeftOutWhateverItsPlace) {
  const std::vector<std::vector<int>> clearSets = {
      {7},                                   // one index
      {0, 16, 17, 18, 19, 20, 21, 22, 40},   // the clock's kind: several ranges
      {0, 1, 50, 51, 52, 100, 200, 255},     // four ranges, one at each end
      {3, 5, 7, 9, 11, 13},                  // more ranges than are judged at once
  };
  for (const std::vector<int>& clear : clearSets) {
    for (const int width : {5, 16, 37, 64}) {
      BmpParts parts{.width = width, .height = 3, .bitsPerPixel = 8, .colorsUsed = 256};
      for (int i = 0; i < 256; ++i) parts.table.push_back(RgbColor(i, 200, 100));
      for (const int index : clear) parts.table[static_cast<std::size_t>(index)] = clBlack;
      std::uint32_t state = 12345;
      for (int k = 0; k < 3; ++k) {
        std::vector<std::uint8_t> row;
        for (int x = 0; x < width; ++x) {
          state = state * 1103515245 + 12345;
          // Runs of either kind, and single pixels between them; drawn
          // pixels are often next to a transparent index.
          const int near = clear[(state >> 8) % clear.size()];
          const int drawn = (state >> 20) % 2 == 0 ? near + 1 - 2 * ((state >> 21) % 2) : (state >> 8);
          const bool takeClear = (state >> 16) % 3 == 0 || (x / 7) % 2 == 0;
          row.push_back(static_cast<std::uint8_t>(takeClear ? near : drawn & 0xFF));
        }
        parts.rows.push_back(row);
      }
      parts.rows[0][0] = static_cast<std::uint8_t>(clear[0]);  // the bottom-left pixel gives the colour
      TBitmap bitmap = Load(parts, true);
      base::PixelBuffer target(width, 3, kBeneath);
      core::Canvas canvas(target, {0, 0}, {0, 0, width, 3});
      bitmap.Draw(canvas, 0, 0);
      std::vector<TColor> expected;
      for (int y = 0; y < 3; ++y) {
        for (const std::uint8_t index : parts.rows[static_cast<std::size_t>(2 - y)]) {
          const TColor color = parts.table[index];
          expected.push_back(color == clBlack ? kBeneath : color);
        }
      }
      EXPECT_EQ(PixelsOf(target), expected) << clear.size() << " clear indices, width " << width;
    }
  }
}

}  // namespace
