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

}  // namespace
