// The bitmap reader: the kinds of BMP file it reads, pixel by pixel, and the
// damaged picture blocks it refuses, each with its message.
#include <gtest/gtest.h>

#include <functional>

#include "base/Exceptions.h"
#include "tests/ui/PictureBmp.h"
#include "tests/ui/PictureSupport.h"
#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Picture.h"

using testing_support::BmpParts;
using testing_support::MakeBmp;
using testing_support::PixelsOf;

namespace {

constexpr TColor kRed = RgbColor(255, 0, 0), kGreen = RgbColor(0, 255, 0), kBlue = RgbColor(0, 0, 255);
constexpr TColor kGrey = RgbColor(10, 20, 30);

TBitmap Load(const BmpParts& parts) {
  TBitmap bitmap;
  bitmap.LoadFromBmp(MakeBmp(parts));
  return bitmap;
}

TEST(PictureBitmap, TheStoredPictureReadsAsAnEightBitBitmapOfItsColours) {
  std::vector<std::byte> block = testing_support::StoredPictureBlock();
  TPicture picture;
  picture.ReadData(block);
  auto* bitmap = dynamic_cast<TBitmap*>(picture.Graphic());
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(picture.Width(), 225);
  EXPECT_EQ(picture.Height(), 232);
  EXPECT_EQ(bitmap->BitsPerPixel(), 8);
  testing_support::Frame decoded{225, 232, PixelsOf(*bitmap), {}};
  testing_support::Frame stored{225, 232, testing_support::PictureColors(block), {}};
  EXPECT_TRUE(testing_support::SameFrame(decoded, stored, testing_support::FrameName()));
  EXPECT_EQ(bitmap->TransparentColor(), clBlack);
}

TEST(PictureBitmap, OneBitPixelsReadFromTheHighBitAndWhiteIsTransparent) {
  TBitmap bitmap = Load({.width = 10,
                         .height = 2,
                         .bitsPerPixel = 1,
                         .table = {kRed, kBlue},
                         .rows = {{0b00000000, 0b00000000}, {0b10100000, 0b01000000}}});
  EXPECT_EQ(PixelsOf(bitmap),
            (std::vector<TColor>{kBlue, kRed, kBlue, kRed, kRed, kRed, kRed, kRed, kRed, kBlue,  // top
                                 kRed,  kRed, kRed,  kRed, kRed, kRed, kRed, kRed, kRed, kRed}));
  EXPECT_EQ(bitmap.TransparentColor(), clWhite);  // though the bottom-left pixel is red
}

TEST(PictureBitmap, FourBitPixelsTopDownWithAShortTable) {
  TBitmap bitmap = Load({.width = 3,
                         .height = -2,
                         .bitsPerPixel = 4,
                         .table = {kRed, kGreen, kBlue},
                         .colorsUsed = 3,
                         .rows = {{0x01, 0x20}, {0x22, 0x10}}});
  EXPECT_EQ(PixelsOf(bitmap), (std::vector<TColor>{kRed, kGreen, kBlue, kBlue, kBlue, kGreen}));
  EXPECT_EQ(bitmap.TransparentColor(), kBlue);
}

TEST(PictureBitmap, TwentyFourBitPixelsWithRowsFilledOut) {
  TBitmap bitmap = Load({.width = 3,
                         .height = 2,
                         .bitsPerPixel = 24,
                         .rows = {{30, 20, 10, 0, 0, 255, 0, 255, 0}, {255, 0, 0, 0, 0, 0, 255, 255, 255}}});
  EXPECT_EQ(PixelsOf(bitmap), (std::vector<TColor>{kBlue, clBlack, clWhite, kGrey, kRed, kGreen}));
  EXPECT_EQ(bitmap.TransparentColor(), kGrey);
}

TEST(PictureBitmap, ThirtyTwoBitPixelsIgnoreTheirFourthByte) {
  TBitmap bitmap = Load({.headerSize = 124,
                         .width = 2,
                         .height = -1,
                         .bitsPerPixel = 32,
                         .rows = {{30, 20, 10, 99, 0, 0, 255, 7}}});
  EXPECT_EQ(PixelsOf(bitmap), (std::vector<TColor>{kGrey, kRed}));
}

TEST(PictureBitmap, TheOldHeaderWithThreeByteColoursAndAFullTable) {
  std::vector<TColor> table(256, clBlack);
  table[0] = kRed;
  table[1] = kGrey;
  TBitmap bitmap = Load({.headerSize = 12,
                         .width = 2,
                         .height = 2,
                         .bitsPerPixel = 8,
                         .table = table,
                         .rows = {{1, 0}, {0, 1}}});
  EXPECT_EQ(PixelsOf(bitmap), (std::vector<TColor>{kRed, kGrey, kGrey, kRed}));
}

// A damaged copy of the stored block, and the refusal it meets.
struct Damage {
  const char* name;
  std::function<void(std::vector<std::byte>&)> change;
  const char* message = "Bitmap image is not valid";
};

constexpr std::size_t kBmp = testing_support::kBmpAt;

std::function<void(std::vector<std::byte>&)> Set(std::size_t at, std::uint64_t value, int bytes) {
  return [=](std::vector<std::byte>& block) {
    for (int i = 0; i < bytes; ++i) block[at + i] = static_cast<std::byte>(value >> (8 * i) & 0xFF);
  };
}

std::function<void(std::vector<std::byte>&)> CutTo(std::size_t size) {
  return [=](std::vector<std::byte>& block) { block.resize(size); };
}

class PictureRefusal : public testing::TestWithParam<Damage> {};

TEST_P(PictureRefusal, IsRaisedAndLeavesThePictureAsItWas) {
  std::vector<std::byte> block = testing_support::StoredPictureBlock();
  GetParam().change(block);
  TPicture picture;
  int changes = 0;
  picture.OnChange = [&] { ++changes; };
  try {
    picture.ReadData(block);
    FAIL() << "the damaged block was read";
  } catch (const EInvalidGraphic& failure) {
    EXPECT_EQ(failure.Message(), GetParam().message);
  }
  EXPECT_EQ(picture.Graphic(), nullptr);
  EXPECT_EQ(changes, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Damaged, PictureRefusal,
    testing::Values(
        Damage{"NotBM", Set(kBmp, 'X', 1)}, Damage{"SignatureBm", Set(kBmp + 1, 'm', 1)},
        Damage{"NoPlanes", Set(kBmp + 26, 0, 2)}, Damage{"TwoPlanes", Set(kBmp + 26, 2, 2)},
        Damage{"LengthPastTheBlock", Set(8, 53975, 4)}, Damage{"LengthShortOfTheBlock", Set(8, 53973, 4)},
        Damage{"BlockCutInThePixels", CutTo(30000)}, Damage{"BlockCutInTheLength", CutTo(10)},
        Damage{"BlockCutInTheHeader",
               [](auto& b) {
                 b.resize(kBmp + 20);
                 Set(8, 20, 4)(b);
                 Set(kBmp + 2, 20, 4)(b);
               }},
        Damage{"FileSizePastTheData", Set(kBmp + 2, 53975, 4)},
        Damage{"PixelOffsetPastTheData", Set(kBmp + 10, 53975, 4)},
        Damage{"PixelOffsetInTheColourTable", Set(kBmp + 10, 1074, 4)},
        Damage{"PixelOffsetLeavingTooFewRows", Set(kBmp + 10, 1079, 4)},
        Damage{"UnknownHeaderSize", Set(kBmp + 14, 41, 4)},
        Damage{"HugeHeaderSize", Set(kBmp + 14, 0xFFFFFFFF, 4)}, Damage{"ZeroWidth", Set(kBmp + 18, 0, 4)},
        Damage{"NegativeWidth", Set(kBmp + 18, 0xFFFFFF1F, 4)},
        Damage{"WiderThanTheData", Set(kBmp + 18, 229, 4)}, Damage{"ZeroHeight", Set(kBmp + 22, 0, 4)},
        Damage{"TallerThanTheData", Set(kBmp + 22, 233, 4)},
        Damage{"LowestHeight", Set(kBmp + 22, 0x80000000, 4)}, Damage{"SixteenBits", Set(kBmp + 28, 16, 2)},
        Damage{"SevenBits", Set(kBmp + 28, 7, 2)}, Damage{"NoBits", Set(kBmp + 28, 0, 2)},
        Damage{"RunLengthCompressed", Set(kBmp + 30, 1, 4)}, Damage{"BitFields", Set(kBmp + 30, 3, 4)},
        Damage{"PixelDataPastTheData", Set(kBmp + 34, 52897, 4)},
        Damage{"PixelDataShortOfTheRows", Set(kBmp + 34, 52895, 4)},
        Damage{"MoreColoursThanTheDepthHolds", Set(kBmp + 46, 257, 4)},
        Damage{"IndexOutsideTheColourTable", Set(kBmp + 46, 234, 4)},
        Damage{"UnknownKind", Set(1, 'X', 1), "Unknown picture format"},
        Damage{"NameLongerThanTheBlock", CutTo(5), "Unknown picture format"},
        Damage{"EmptyBlock", CutTo(0), "Unknown picture format"}),
    [](const testing::TestParamInfo<Damage>& param) { return param.param.name; });

TEST(PictureBitmap, AHeaderReachingPastAShortFileIsRefused) {
  std::vector<std::byte> bmp =
      MakeBmp({.headerSize = 124, .width = 1, .height = 1, .bitsPerPixel = 24, .rows = {{1, 2, 3}}});
  bmp.resize(60);
  TBitmap bitmap;
  EXPECT_THROW(bitmap.LoadFromBmp(bmp), EInvalidGraphic);
}

}  // namespace
