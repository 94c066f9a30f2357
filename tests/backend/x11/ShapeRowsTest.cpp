// The rectangles sent as the window's shape cover exactly the shown pixels,
// row runs merged into bands, whatever the mask's width and values.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <tuple>
#include <vector>

#include "backend/x11/ShapeRows.h"

namespace {

using Rectangle = std::tuple<int, int, int, int>;  // x, y, width, height

// A mask of which only `changed` may differ from the last one.
backend::Shape Part(const std::vector<std::uint8_t>& bits, int width, int height, backend::Rect changed) {
  return {.key = 0xffffff, .mask = bits.data(), .width = width, .height = height, .changed = changed};
}

backend::Shape Whole(const std::vector<std::uint8_t>& bits, int width, int height) {
  return Part(bits, width, height, {0, 0, width, height});
}

// The bands worked out the plain way, one pixel at a time.
std::vector<Rectangle> PlainBands(const std::vector<std::uint8_t>& bits, int width, int height) {
  std::vector<Rectangle> bands;
  std::vector<std::pair<int, int>> previous, runs;
  std::size_t bandStart = 0;
  for (int y = 0; y < height; ++y) {
    runs.clear();
    for (int x = 0; x < width; ++x) {
      if (bits[static_cast<std::size_t>(y * width + x)] == 0) continue;
      if (!runs.empty() && runs.back().first + runs.back().second == x) {
        ++runs.back().second;
      } else {
        runs.emplace_back(x, 1);
      }
    }
    if (y > 0 && runs == previous) {
      for (std::size_t i = bandStart; i < bands.size(); ++i) ++std::get<3>(bands[i]);
      continue;
    }
    bandStart = bands.size();
    for (const auto& [x, length] : runs) bands.emplace_back(x, y, length, 1);
    previous = runs;
  }
  return bands;
}

std::vector<Rectangle> Bands(const backend::ShapeRows& rows) {
  std::vector<Rectangle> bands;
  for (const XRectangle& r : rows.Bands()) bands.emplace_back(r.x, r.y, r.width, r.height);
  return bands;
}

std::vector<Rectangle> Bands(const std::vector<std::uint8_t>& bits, int width, int height) {
  backend::ShapeRows rows;
  rows.Update(Whole(bits, width, height));
  return Bands(rows);
}

std::vector<std::uint8_t> RandomMask(std::mt19937& random, int width, int height, double density,
                                     std::uint8_t shownValue = 1) {
  std::vector<std::uint8_t> bits(static_cast<std::size_t>(width * height));
  std::bernoulli_distribution shown(density);
  // Long runs as well as single pixels: each row copies the one above half the time.
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      auto& bit = bits[static_cast<std::size_t>(y * width + x)];
      bit = y > 0 && random() % 2 ? bits[static_cast<std::size_t>((y - 1) * width + x)]
                                  : (shown(random) ? shownValue : 0);
    }
  }
  return bits;
}

TEST(ShapeRows, MatchThePixelByPixelAnswerForRandomMasks) {
  std::mt19937 random(20261215);
  // Widths around the eight pixels read at once and the 64 held in a word, and the clock's own.
  for (const int width : {1, 7, 8, 9, 15, 16, 17, 31, 63, 64, 65, 129, 225}) {
    for (const double density : {0.05, 0.5, 0.95}) {
      // Shown pixels are any non-zero byte, not only 1.
      for (const std::uint8_t shownValue : {std::uint8_t{1}, std::uint8_t{0x80}, std::uint8_t{0xff}}) {
        const int height = 12;
        const std::vector<std::uint8_t> bits = RandomMask(random, width, height, density, shownValue);
        EXPECT_EQ(Bands(bits, width, height), PlainBands(bits, width, height))
            << "width " << width << ", density " << density << ", value " << int{shownValue};
      }
    }
  }
}

TEST(ShapeRows, AChangeInSomeRowsIsReadThereAndTheRestKept) {
  std::mt19937 random(7);
  const int width = 40, height = 10;
  std::vector<std::uint8_t> bits = RandomMask(random, width, height, 0.5);
  backend::ShapeRows rows;
  rows.Update(Whole(bits, width, height));
  const std::vector<std::uint8_t> changed = RandomMask(random, width, 2, 0.5);
  std::copy(changed.begin(), changed.end(), bits.begin() + 4 * width);
  rows.Update(Part(bits, width, height, {0, 4, width, 2}));
  EXPECT_EQ(Bands(rows), PlainBands(bits, width, height));

  // A new size is read whole, whatever rows are said to have changed.
  const std::vector<std::uint8_t> larger = RandomMask(random, width + 1, height, 0.5);
  rows.Update(Part(larger, width + 1, height, {0, 0, width + 1, 1}));
  EXPECT_EQ(Bands(rows), PlainBands(larger, width + 1, height));
}

// Paints the rectangles into the mask, as the server combines them with the
// shape it holds.
void Combine(std::vector<std::uint8_t>& bits, int width, const std::vector<XRectangle>& rectangles,
             std::uint8_t value) {
  for (const XRectangle& r : rectangles)
    for (int y = r.y; y < r.y + r.height; ++y)
      for (int x = r.x; x < r.x + r.width; ++x) bits[static_cast<std::size_t>(y * width + x)] = value;
}

bool IsYXBanded(const std::vector<XRectangle>& rectangles) {
  for (std::size_t i = 1; i < rectangles.size(); ++i) {
    const XRectangle& a = rectangles[i - 1];
    const XRectangle& b = rectangles[i];
    const bool sameBand = a.y == b.y && a.height == b.height && a.x + a.width < b.x;
    if (!sameBand && b.y < a.y + a.height) return false;
  }
  return true;
}

TEST(ShapeRows, AChangeIsSentAsThePixelsShownAndHiddenThatTurnTheOldShapeIntoTheNew) {
  std::mt19937 random(1215);
  const int width = 33, height = 16;
  std::vector<std::uint8_t> bits = RandomMask(random, width, height, 0.5);
  backend::ShapeRows rows;
  EXPECT_TRUE(rows.Update(Whole(bits, width, height)));
  std::vector<std::uint8_t> server(bits.size());
  Combine(server, width, rows.Bands(), 1);
  for (int round = 0; round < 200; ++round) {
    const int first = static_cast<int>(random() % height);
    const int end = first + 1 + static_cast<int>(random() % (height - first));
    // Half the rounds change whole rows, the others a few columns of them.
    const int left = random() % 2 ? 0 : static_cast<int>(random() % width);
    const int right = left == 0 ? width : left + 1 + static_cast<int>(random() % (width - left));
    for (int y = first; y < end; ++y) {
      // Some rows of the range keep their pixels; the others change a few or many.
      if (random() % 3 == 0) continue;
      const double density = random() % 2 ? 0.1 : 0.9;
      std::bernoulli_distribution flip(density);
      // Shown pixels are any non-zero byte, here too.
      for (int x = left; x < right; ++x) {
        auto& bit = bits[static_cast<std::size_t>(y * width + x)];
        if (flip(random)) bit = static_cast<std::uint8_t>(bit != 0 ? 0 : 0x80 >> (random() % 8));
      }
    }
    ASSERT_FALSE(rows.Update(Part(bits, width, height, {left, first, right - left, end - first})));
    EXPECT_TRUE(IsYXBanded(rows.Shown()));
    EXPECT_TRUE(IsYXBanded(rows.Hidden()));
    for (const auto& changed : {rows.Shown(), rows.Hidden()})
      for (const XRectangle& r : changed) {
        EXPECT_TRUE(r.y >= first && r.y + r.height <= end);
        EXPECT_TRUE(r.x >= left && r.x + r.width <= right);
      }
    Combine(server, width, rows.Shown(), 1);
    Combine(server, width, rows.Hidden(), 0);
    std::vector<std::uint8_t> shown(bits.size());
    std::transform(bits.begin(), bits.end(), shown.begin(), [](std::uint8_t bit) { return bit != 0; });
    ASSERT_EQ(server, shown) << "round " << round;
    EXPECT_EQ(Bands(rows), PlainBands(bits, width, height));
  }

  // Rows said to have changed that did not change send nothing.
  EXPECT_FALSE(rows.Update(Part(bits, width, height, {0, 0, width, height})));
  EXPECT_TRUE(rows.Shown().empty());
  EXPECT_TRUE(rows.Hidden().empty());
  // A new size is a new shape as a whole.
  EXPECT_TRUE(rows.Update(Whole(bits, width, height - 1)));
}

TEST(ShapeRows, RunsThatEndOnAWordBoundary) {
  const int width = 24;
  std::vector<std::uint8_t> bits(width, 0);
  for (int x = 8; x < 16; ++x) bits[static_cast<std::size_t>(x)] = 1;
  EXPECT_EQ(Bands(bits, width, 1), (std::vector<Rectangle>{{8, 0, 8, 1}}));
  bits.assign(width, 1);
  EXPECT_EQ(Bands(bits, width, 1), (std::vector<Rectangle>{{0, 0, 24, 1}}));
  bits.assign(width, 0);
  EXPECT_TRUE(Bands(bits, width, 1).empty());
}

}  // namespace
