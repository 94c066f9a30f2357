// Small BMP files made by hand for the tests of the bitmap reader.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "base/PixelBuffer.h"

namespace testing_support {

struct BmpParts {
  std::uint32_t headerSize = 40;  // 12: the old header with 16-bit sizes and 3-byte colours
  int width = 0;
  int height = 0;  // negative: rows stored top-down
  int bitsPerPixel = 8;
  std::vector<TColor> table;
  std::uint32_t colorsUsed = 0;
  std::vector<std::vector<std::uint8_t>> rows;  // in stored order, without their filling
};

inline void Put(std::vector<std::byte>& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::byte>(value >> (8 * i) & 0xFF));
}

inline std::vector<std::byte> MakeBmp(const BmpParts& p) {
  const bool core = p.headerSize == 12;
  const std::size_t entrySize = core ? 3 : 4;
  const std::size_t offset = 14 + p.headerSize + entrySize * p.table.size();
  const std::size_t stride = (static_cast<std::size_t>(p.width) * p.bitsPerPixel + 31) / 32 * 4;
  std::vector<std::byte> out;
  out.push_back(std::byte{'B'});
  out.push_back(std::byte{'M'});
  Put(out, offset + stride * p.rows.size(), 4);
  Put(out, 0, 4);
  Put(out, offset, 4);
  Put(out, p.headerSize, 4);
  if (core) {
    Put(out, static_cast<std::uint64_t>(p.width), 2);
    Put(out, static_cast<std::uint64_t>(p.height), 2);
    Put(out, 1, 2);
    Put(out, static_cast<std::uint64_t>(p.bitsPerPixel), 2);
  } else {
    Put(out, static_cast<std::uint32_t>(p.width), 4);
    Put(out, static_cast<std::uint32_t>(p.height), 4);
    Put(out, 1, 2);
    Put(out, static_cast<std::uint64_t>(p.bitsPerPixel), 2);
    Put(out, 0, 4);  // no compression
    Put(out, 0, 4);  // size of the pixel data: not given
    Put(out, 0, 8);
    Put(out, p.colorsUsed, 4);
    Put(out, 0, 4);
    out.resize(14 + p.headerSize);  // the longer headers' further fields stay zero
  }
  for (TColor c : p.table) {
    Put(out, c & 0xFF, 1);
    Put(out, c >> 8 & 0xFF, 1);
    Put(out, c >> 16 & 0xFF, 1);
    if (!core) Put(out, 0, 1);
  }
  for (const auto& row : p.rows) {
    for (std::uint8_t b : row) out.push_back(std::byte{b});
    for (std::size_t i = row.size(); i < stride; ++i) out.push_back(std::byte{0});
  }
  return out;
}

// A picture block of the bitmap kind around a BMP file.
inline std::vector<std::byte> BitmapBlock(const std::vector<std::byte>& bmp) {
  constexpr std::string_view kKind = "TBitmap";
  std::vector<std::byte> block;
  Put(block, kKind.size(), 1);
  for (char c : kKind) block.push_back(static_cast<std::byte>(c));
  Put(block, bmp.size(), 4);
  block.insert(block.end(), bmp.begin(), bmp.end());
  return block;
}

// The pixels of a bitmap or a decoded picture, row by row from the top.
template <typename Pixels>
std::vector<TColor> PixelsOf(const Pixels& bitmap) {
  std::vector<TColor> pixels;
  for (int y = 0; y < bitmap.Height(); ++y)
    for (int x = 0; x < bitmap.Width(); ++x) pixels.push_back(bitmap.Pixel(x, y));
  return pixels;
}

}  // namespace testing_support
