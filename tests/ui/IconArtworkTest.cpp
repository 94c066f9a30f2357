// The program's icon at every size a desktop asks for: the clock's disc,
// its see-through cut-out and its Close button where the window has them,
// and PNG files that read back as the pixels drawn.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <string>

#include "tests/ui/PictureSupport.h"
#include "tools/picture/IconArtwork.h"
#include "tools/picture/PngWriter.h"

namespace {

using picture::IconImage;

// The icon pixel that shows the point (x, y) of the picture.
std::uint32_t PixelShowing(const IconImage& icon, double x, double y) {
  const double scale = icon.size / picture::kFrame;
  const auto column = static_cast<int>((x + (picture::kFrame - picture::kWidth) / 2) * scale);
  const auto row = static_cast<int>(y * scale);
  return icon.pixels[static_cast<std::size_t>(row * icon.size + column)];
}

constexpr std::uint32_t kOpaque = 0xFF000000;

class IconSizes : public testing::TestWithParam<int> {};

TEST_P(IconSizes, ShowsTheDiscItsCutOutAndTheCloseButton) {
  const IconImage icon = picture::DrawIcon(GetParam());
  ASSERT_EQ(icon.pixels.size(), static_cast<std::size_t>(GetParam() * GetParam()));
  EXPECT_EQ(icon.pixels.front(), 0u) << "see-through around the disc";
  EXPECT_EQ(icon.pixels.back(), 0u) << "see-through around the disc";
  EXPECT_EQ(PixelShowing(icon, 114, 75), 0u) << "the cut-out";
  EXPECT_EQ(PixelShowing(icon, 30, 120), kOpaque | picture::PartColour(picture::IconPart::Disc))
      << "the disc";
  EXPECT_EQ(PixelShowing(icon, 144.5, 148.5), kOpaque | picture::kButtonFace) << "the Close button";
}

INSTANTIATE_TEST_SUITE_P(HicolorSizes, IconSizes, testing::Values(16, 24, 32, 48, 64, 128, 256));

TEST(IconArtwork, TheDiscIsTheMeanColourOfThePicturesOrangeDither) {
  EXPECT_EQ(picture::PartColour(picture::IconPart::Disc), 0xFF8040u);
}

TEST(IconArtwork, TheCloseButtonStandsWhereTheWindowsDescriptionPlacesIt) {
  const description::Object form = description::Parse(testing_support::StoredDescriptionText());
  const auto button = std::ranges::find(form.children, "Button1", &description::Object::name);
  ASSERT_NE(button, form.children.end());
  auto value = [&](const std::string& name) {
    const auto property = std::ranges::find(button->properties, name, &description::Property::name);
    return property == button->properties.end() ? -1 : std::get<std::int32_t>(property->value);
  };
  EXPECT_EQ(value("Left"), picture::kButtonLeft);
  EXPECT_EQ(value("Top"), picture::kButtonTop);
  EXPECT_EQ(value("Width"), picture::kButtonWidth);
  EXPECT_EQ(value("Height"), picture::kButtonHeight);
}

std::uint32_t ReadU32(const std::vector<std::byte>& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) value = value << 8 | std::to_integer<std::uint32_t>(bytes.at(at + i));
  return value;
}

TEST(IconPng, ReadsBackAsThePixelsDrawn) {
  const IconImage icon = picture::DrawIcon(24);
  const std::vector<std::byte> png = picture::EncodePng(icon);
  ASSERT_EQ(std::memcmp(png.data(), "\x89PNG\r\n\x1A\n", 8), 0);
  std::vector<std::string> types;
  std::vector<Bytef> packed;
  for (std::size_t at = 8; at < png.size();) {
    const std::uint32_t length = ReadU32(png, at);
    ASSERT_LE(at + 12 + length, png.size());
    const auto* typeAndData = reinterpret_cast<const Bytef*>(png.data() + at + 4);
    EXPECT_EQ(crc32(0, typeAndData, length + 4), ReadU32(png, at + 8 + length));
    types.emplace_back(reinterpret_cast<const char*>(typeAndData), 4);
    if (types.back() == "IHDR") {
      EXPECT_EQ(ReadU32(png, at + 8), 24u);
      EXPECT_EQ(ReadU32(png, at + 12), 24u);
      EXPECT_EQ(std::to_integer<int>(png[at + 16]), 8) << "bits per channel";
      EXPECT_EQ(std::to_integer<int>(png[at + 17]), 6) << "red, green, blue and alpha";
    }
    if (types.back() == "IDAT") packed.insert(packed.end(), typeAndData + 4, typeAndData + 4 + length);
    at += 12 + length;
  }
  EXPECT_EQ(types, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));

  std::vector<Bytef> rows(24 * (1 + 24 * 4));
  uLongf size = rows.size();
  ASSERT_EQ(uncompress(rows.data(), &size, packed.data(), packed.size()), Z_OK);
  ASSERT_EQ(size, rows.size());
  for (int row = 0; row < 24; ++row) {
    const Bytef* line = rows.data() + row * (1 + 24 * 4);
    EXPECT_EQ(line[0], 0) << "no filter";
    for (int column = 0; column < 24; ++column) {
      const Bytef* p = line + 1 + column * 4;
      const std::uint32_t read = static_cast<std::uint32_t>(p[3]) << 24 | p[0] << 16 | p[1] << 8 | p[2];
      ASSERT_EQ(read, icon.pixels[static_cast<std::size_t>(row * 24 + column)]) << column << "," << row;
    }
  }
}

}  // namespace
