// Helpers for the tests of the clock's picture: its block as stored in the
// window's description, a description with another block in its place, the
// picture's colours read straight from the stored bytes, and the frame the
// clock should show with it.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "base/PixelBuffer.h"
#include "clock/Unit1.h"
#include "tests/support/Frame.h"
#include "ui/description/Description.h"

namespace testing_support {

inline constexpr int kPictureWidth = 225;
inline constexpr int kPictureHeight = 232;
inline constexpr std::size_t kBmpAt = 12;  // the BMP file's place in the block

inline std::string StoredDescriptionText() {
  auto data = ui::FindResource(ClockResources(), "TFORM1");
  return {reinterpret_cast<const char*>(data->data()), data->size()};
}

// Image1's Picture.Data, as the description reader hands it on.
inline std::vector<std::byte> StoredPictureBlock() {
  description::Object form = description::Parse(StoredDescriptionText());
  for (const description::Object& child : form.children) {
    if (child.name != "Image1") continue;
    for (const description::Property& property : child.properties) {
      if (property.name == "Picture.Data") return std::get<description::Binary>(property.value);
    }
  }
  ADD_FAILURE() << "Image1 has no Picture.Data";
  return {};
}

// The stored description with another block as Image1's picture.
inline std::string DescriptionWithPicture(std::span<const std::byte> block) {
  std::string text = StoredDescriptionText();
  std::size_t from = text.find("Picture.Data = {");
  std::size_t to = text.find('}', from);
  std::string hex = "Picture.Data = {";
  for (std::byte b : block) {
    char pair[3];
    std::snprintf(pair, sizeof pair, "%02X", std::to_integer<unsigned>(b));
    hex += pair;
  }
  return text.replace(from, to - from, hex);
}

// A resource table holding one description, which must outlive the table.
inline ui::ResourceTable ResourcesWith(const std::string& description) {
  return {{"TFORM1", {reinterpret_cast<const std::byte*>(description.data()), description.size()}}};
}

// The colour-table index of a pixel of the stored picture, row 0 at the top.
inline std::size_t PixelIndexAt(int x, int y) {
  constexpr std::size_t kPixelsAt = kBmpAt + 1078;
  constexpr std::size_t kStride = 228;
  return kPixelsAt + static_cast<std::size_t>(kPictureHeight - 1 - y) * kStride + static_cast<std::size_t>(x);
}

// The picture's colours, 0x00RRGGBB, row by row from the top.
inline std::vector<TColor> PictureColors(std::span<const std::byte> block) {
  auto byte = [&](std::size_t at) { return std::to_integer<unsigned>(block[at]); };
  std::vector<TColor> colors;
  for (int y = 0; y < kPictureHeight; ++y) {
    for (int x = 0; x < kPictureWidth; ++x) {
      std::size_t entry = kBmpAt + 54 + 4 * byte(PixelIndexAt(x, y));
      colors.push_back(RgbColor(byte(entry + 2), byte(entry + 1), byte(entry)));
    }
  }
  return colors;
}

// Names the files a frame comparison writes on a mismatch: after the test.
inline std::string FrameName() {
  const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(test->test_suite_name()) + "." + test->name();
  for (char& c : name) c = c == '/' ? '_' : c;
  return name;
}

// A letter pixel of the label: red blended over white.
inline bool RedOverWhite(TColor pixel) {
  return pixel >> 16 == 255 && ((pixel >> 8) & 0xFF) == (pixel & 0xFF);
}

// The frame the clock should show: white, with the picture drawn where it is
// not of its transparent colour; in the label's rectangle white or red
// letters (counted in letters); the button as it drew itself. It is
// see-through exactly where white.
inline Frame ExpectedFrame(const Frame& actual, const std::vector<TColor>& picture, TColor transparent,
                           int* letters) {
  TRect label = Form1->Label1->BoundsRect();
  TRect button = Form1->Button1->BoundsRect();
  Frame expected{actual.width, actual.height, std::vector<TColor>(actual.pixels.size()),
                 std::vector<std::uint8_t>(actual.pixels.size())};
  for (std::size_t i = 0; i < actual.pixels.size(); ++i) {
    TPoint p{static_cast<int>(i % kPictureWidth), static_cast<int>(i / kPictureWidth)};
    TColor& pixel = expected.pixels[i];
    if (button.Contains(p)) {
      pixel = actual.pixels[i];
    } else if (label.Contains(p)) {
      pixel = RedOverWhite(actual.pixels[i]) ? actual.pixels[i] : clWhite;
      *letters += actual.pixels[i] == clRed;
    } else {
      pixel = picture[i] == transparent ? clWhite : picture[i];
    }
    (*expected.shape)[i] = pixel != clWhite;
  }
  return expected;
}

// Expects the clock's frame and mask to be what its picture makes of them;
// returns how many pure red letter pixels the label shows.
inline int ExpectClockFrame(const backend::HeadlessBackend& backend, std::span<const std::byte> block,
                            TColor transparent) {
  Frame actual = Frame::Of(*backend.Window(Form1->Handle().BackendId()));
  int letters = 0;
  Frame expected = ExpectedFrame(actual, PictureColors(block), transparent, &letters);
  EXPECT_TRUE(SameFrame(actual, expected, FrameName()));
  return letters;
}

}  // namespace testing_support
