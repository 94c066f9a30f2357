// The clock's picture as stored in the window's description, byte by byte:
// the block's header, the BMP file's headers and colour table, the outline
// of the orange disc, the cut-out, the edge ring and the orange dither.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <set>

#include "tests/ui/PictureSupport.h"

using testing_support::kBmpAt;
using testing_support::kPictureHeight;
using testing_support::kPictureWidth;

namespace {

constexpr int kTile = 91;

class PictureData : public testing::Test {
 protected:
  static void SetUpTestSuite() { block_ = new std::vector<std::byte>(testing_support::StoredPictureBlock()); }
  static void TearDownTestSuite() { delete block_; }

  static unsigned Byte(std::size_t at) { return std::to_integer<unsigned>(block_->at(at)); }
  static std::uint32_t Bmp32(std::size_t at) { return Bmp16(at) | Bmp16(at + 2) << 16; }
  static std::uint32_t Bmp16(std::size_t at) { return Byte(kBmpAt + at) | Byte(kBmpAt + at + 1) << 8; }
  static unsigned Index(int x, int y) { return Byte(testing_support::PixelIndexAt(x, y)); }
  static bool Orange(int x, int y) {
    return x >= 0 && y >= 0 && x < kPictureWidth && y < kPictureHeight && Index(x, y) >= 233;
  }
  static bool TouchesOrange(int x, int y) {
    return Orange(x - 1, y) || Orange(x + 1, y) || Orange(x, y - 1) || Orange(x, y + 1);
  }
  static int CutInset(int y) {
    constexpr int kInsets[] = {6, 4, 3, 2, 1, 1};
    int fromEdge = std::min(y - 44, 105 - y);
    return fromEdge < 6 ? kInsets[fromEdge] : 0;
  }
  static bool InCutOutBox(int x, int y) { return y >= 44 && y <= 105 && x >= 46 && x <= 181; }

  static std::vector<std::byte>* block_;
};
std::vector<std::byte>* PictureData::block_ = nullptr;

TEST_F(PictureData, BlockNamesTheBitmapKindAndTheFileLength) {
  ASSERT_EQ(block_->size(), 53986u);
  EXPECT_EQ(Byte(0), 7u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(block_->data() + 1), 7), "TBitmap");
  EXPECT_EQ(Byte(8) | Byte(9) << 8 | Byte(10) << 16 | Byte(11) << 24, 53974u);
}

TEST_F(PictureData, HeadersDescribeAnUncompressed8Bit225By232BitmapWith256Colours) {
  EXPECT_EQ(Byte(kBmpAt), unsigned{'B'});
  EXPECT_EQ(Byte(kBmpAt + 1), unsigned{'M'});
  struct Field {
    std::size_t offset;
    int size;
    std::uint32_t value;
  };
  const Field fields[] = {{2, 4, 53974},  {6, 2, 0},    {8, 2, 0},  {10, 4, 1078}, {14, 4, 40},
                          {18, 4, 225},   {22, 4, 232}, {26, 2, 1}, {28, 2, 8},    {30, 4, 0},
                          {34, 4, 52896}, {38, 4, 0},   {42, 4, 0}, {46, 4, 256},  {50, 4, 0}};
  for (const Field& f : fields) {
    EXPECT_EQ(f.size == 2 ? Bmp16(f.offset) : Bmp32(f.offset), f.value) << "field at offset " << f.offset;
  }
}

TEST_F(PictureData, ColourTableHoldsTheStandardColoursBlackAndTheCube) {
  const std::array<TColor, 16> standard{
      RgbColor(0, 0, 0),       RgbColor(128, 0, 0),   RgbColor(0, 128, 0),   RgbColor(128, 128, 0),
      RgbColor(0, 0, 128),     RgbColor(128, 0, 128), RgbColor(0, 128, 128), RgbColor(128, 128, 128),
      RgbColor(192, 192, 192), RgbColor(255, 0, 0),   RgbColor(0, 255, 0),   RgbColor(255, 255, 0),
      RgbColor(0, 0, 255),     RgbColor(255, 0, 255), RgbColor(0, 255, 255), RgbColor(255, 255, 255)};
  for (unsigned i = 0; i < 256; ++i) {
    std::size_t at = kBmpAt + 54 + 4 * i;
    TColor expected = clBlack;
    if (i < 16) expected = standard[i];
    if (i >= 40) expected = RgbColor(51 * ((i - 40) / 36), 51 * ((i - 40) / 6 % 6), 51 * ((i - 40) % 6));
    EXPECT_EQ(RgbColor(Byte(at + 2), Byte(at + 1), Byte(at)), expected) << "entry " << i;
    EXPECT_EQ(Byte(at + 3), 0u) << "entry " << i;
  }
}

TEST_F(PictureData, RowsAreFilledOutWithZeros) {
  for (int k = 0; k < kPictureHeight; ++k) {
    for (int pad = 225; pad < 228; ++pad)
      EXPECT_EQ(Byte(kBmpAt + 1078 + 228 * k + pad), 0u) << "stored row " << k;
  }
}

TEST_F(PictureData, OnlyTwoBlackAndFourOrangeEntriesAreUsedEachForItsOwnPixelCount) {
  std::map<unsigned, int> counts;
  for (int y = 0; y < kPictureHeight; ++y) {
    for (int x = 0; x < kPictureWidth; ++x) ++counts[Index(x, y)];
  }
  const std::map<unsigned, int> expected{{16, 23601}, {40, 982},    {233, 9286},
                                         {234, 4250}, {239, 11388}, {240, 2693}};
  EXPECT_EQ(counts, expected);
}

TEST_F(PictureData, TheCornersAreBackgroundAndTheFirstStoredPixelIsTheBottomLeft) {
  EXPECT_EQ(Index(0, 0), 16u);
  EXPECT_EQ(Index(224, 0), 16u);
  EXPECT_EQ(Index(0, 231), 16u);
  EXPECT_EQ(Index(224, 231), 16u);
  EXPECT_EQ(Byte(kBmpAt + 1078), 16u);
}

TEST_F(PictureData, TheOutlineFollowsTheEllipseWithinAColumn) {
  int exactRows = 0;
  for (int y = 0; y < kPictureHeight; ++y) {
    int first = -1, last = -1;
    for (int x = 0; x < kPictureWidth; ++x) {
      if (!Orange(x, y)) continue;
      if (first < 0) first = x;
      last = x;
    }
    if (y < 6 || y > 226) {
      EXPECT_EQ(first, -1) << "orange in row " << y;
      continue;
    }
    double t = (y - 116) / 110.5;
    double w = 103.5 * std::sqrt(1 - t * t);
    int ruleFirst = static_cast<int>(std::ceil(111.5 - w));
    int ruleLast = static_cast<int>(std::floor(111.5 + w));
    EXPECT_LE(std::abs(first - ruleFirst), 1) << "row " << y;
    EXPECT_LE(std::abs(last - ruleLast), 1) << "row " << y;
    exactRows += first == ruleFirst && last == ruleLast;
    if (y == 6) {
      EXPECT_EQ(std::pair(first, last), std::pair(102, 121));
    }
    if (y >= 106 && y <= 126) {
      EXPECT_EQ(std::pair(first, last), std::pair(8, 215)) << "row " << y;
    }
    if (y == 226) {
      EXPECT_EQ(std::pair(first, last), std::pair(103, 120));
    }
  }
  EXPECT_EQ(exactRows, 158);
}

TEST_F(PictureData, OrangeRunsWithoutAGapButTheRoundedCutOut) {
  for (int y = 6; y <= 226; ++y) {
    std::vector<std::pair<int, int>> runs;
    for (int x = 0; x < kPictureWidth; ++x) {
      if (!Orange(x, y)) continue;
      if (runs.empty() || runs.back().second != x - 1) runs.push_back({x, x});
      runs.back().second = x;
    }
    if (y < 44 || y > 105) {
      EXPECT_EQ(runs.size(), 1u) << "row " << y;
      continue;
    }
    ASSERT_EQ(runs.size(), 2u) << "row " << y;
    EXPECT_EQ(runs[0].second + 1, 46 + CutInset(y)) << "row " << y;
    EXPECT_EQ(runs[1].first - 1, 181 - CutInset(y)) << "row " << y;
  }
}

TEST_F(PictureData, TheEdgeRingIsExactlyTheBlackTouchingOrange) {
  int outer = 0, alongCutOut = 0, insideCutOut = 0;
  int left = kPictureWidth, right = -1, top = kPictureHeight, bottom = -1;
  for (int y = 0; y < kPictureHeight; ++y) {
    for (int x = 0; x < kPictureWidth; ++x) {
      if (Orange(x, y)) continue;
      bool ring = TouchesOrange(x, y);
      EXPECT_EQ(Index(x, y), ring ? 40u : 16u) << "at " << x << "," << y;
      if (ring && !InCutOutBox(x, y)) {
        ++outer;
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
      alongCutOut += ring && InCutOutBox(x, y);
      insideCutOut += !ring && InCutOutBox(x, y);
    }
  }
  EXPECT_EQ(outer, 610);
  EXPECT_EQ(alongCutOut, 372);
  EXPECT_EQ(insideCutOut, 7992);
  EXPECT_EQ((TRect{left, top, right, bottom}), (TRect{7, 5, 216, 227}));
}

TEST_F(PictureData, TheDitherRepeatsEvery91ColumnsAndRowsWithTheTileCounts) {
  std::array<std::array<unsigned, kTile>, kTile> tile{};
  for (int y = 0; y < kPictureHeight; ++y) {
    for (int x = 0; x < kPictureWidth; ++x) {
      if (!Orange(x, y)) continue;
      unsigned& entry = tile[y % kTile][x % kTile];
      if (entry == 0) entry = Index(x, y);
      ASSERT_EQ(Index(x, y), entry) << "at " << x << "," << y;
    }
  }
  std::map<unsigned, int> counts;
  double r = 0, g = 0, b = 0;
  for (const auto& row : tile) {
    for (unsigned entry : row) {
      ++counts[entry];
      unsigned cube = entry - 40;
      r += 51 * (cube / 36);
      g += 51 * (cube / 6 % 6);
      b += 51 * (cube % 6);
    }
  }
  const std::map<unsigned, int> expected{{233, 2784}, {234, 1275}, {239, 3418}, {240, 804}};
  EXPECT_EQ(counts, expected);  // a place never shown would count as entry 0
  constexpr double kPlaces = kTile * kTile;
  EXPECT_NEAR(r / kPlaces, 255, 1);
  EXPECT_NEAR(g / kPlaces, 128, 1);
  EXPECT_NEAR(b / kPlaces, 64, 1);

  // Irregular: no row or column of the tile repeats another, and each holds all four oranges.
  for (int i = 0; i < kTile; ++i) {
    std::set<unsigned> inRow, inColumn;
    for (int j = 0; j < kTile; ++j) {
      inRow.insert(tile[i][j]);
      inColumn.insert(tile[j][i]);
    }
    EXPECT_EQ(inRow.size(), 4u) << "tile row " << i;
    EXPECT_EQ(inColumn.size(), 4u) << "tile column " << i;
    for (int k = i + 1; k < kTile; ++k) EXPECT_NE(tile[i], tile[k]) << "tile rows " << i << " and " << k;
  }
}

}  // namespace
