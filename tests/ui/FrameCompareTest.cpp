// The frame comparison that the picture tests rely on: a mismatch says where
// the first differing pixel is, what it is and should be, and how many differ,
// and leaves both frames as images to look at.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/Frame.h"

using testing_support::Frame;
using testing_support::SameFrame;

namespace {

TEST(FrameCompare, AMismatchNamesTheFirstPixelBothColoursAndTheCountAndWritesBothImages) {
  const Frame expected{3, 2, {0xFFFFFF, 0x00FF00, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0x0000FF}, std::nullopt};
  Frame actual = expected;
  actual.pixels[1] = 0xFF0000;
  actual.pixels[5] = 0x000000;
  const testing::AssertionResult result = SameFrame(actual, expected, "FrameCompare-mismatch");
  EXPECT_FALSE(result);
  EXPECT_NE(
      std::string(result.message()).find("pixel 1,0 is #ff0000, expected #00ff00; 2 of 6 pixels differ"),
      std::string::npos)
      << result.message();
  for (const char* file : {"FrameCompare-mismatch-actual.ppm", "FrameCompare-mismatch-expected.ppm"}) {
    EXPECT_TRUE(std::ifstream(file).good()) << file;
    std::remove(file);
  }
}

TEST(FrameCompare, AMaskThatDiffersAloneIsAMismatchToo) {
  const Frame expected{2, 1, {0x00FF00, 0xFFFFFF}, std::vector<std::uint8_t>{1, 0}};
  // Written out rather than copied and changed through the optional, which
  // g++ 12 takes for uninitialised at -O2.
  const Frame actual{2, 1, {0x00FF00, 0xFFFFFF}, std::vector<std::uint8_t>{1, 1}};
  const testing::AssertionResult result = SameFrame(actual, expected, "FrameCompare-mask");
  EXPECT_NE(std::string(result.message()).find("pixel 1,0 is #ffffff shown, expected #ffffff see-through"),
            std::string::npos)
      << result.message();
  std::remove("FrameCompare-mask-actual.ppm");
  std::remove("FrameCompare-mask-expected.ppm");
  EXPECT_TRUE(SameFrame(expected, expected, "FrameCompare-same"));
}

}  // namespace
