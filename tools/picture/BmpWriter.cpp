#include "tools/picture/BmpWriter.h"

#include <string_view>

namespace picture {

namespace {

constexpr int kFileHeader = 14;
constexpr int kInfoHeader = 40;
constexpr int kEntries = 256;
constexpr int kPixelOffset = kFileHeader + kInfoHeader + 4 * kEntries;
constexpr int kStride = (kWidth + 3) / 4 * 4;  // rows are filled out to whole 32-bit words

}  // namespace

Rgb PaletteEntry(int index) {
  static constexpr Rgb kStandard[16] = {{0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
                                        {0, 0, 128},     {128, 0, 128}, {0, 128, 128}, {128, 128, 128},
                                        {192, 192, 192}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
                                        {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};
  if (index < 16) return kStandard[index];
  if (index < 40) return {0, 0, 0};
  int cube = index - 40;
  return {51 * (cube / 36), 51 * (cube / 6 % 6), 51 * (cube % 6)};
}

namespace {

class Writer {
 public:
  void U8(int value) { bytes_.push_back(static_cast<std::byte>(value)); }
  void U16(int value) {
    U8(value & 0xFF);
    U8((value >> 8) & 0xFF);
  }
  void U32(std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) U8(static_cast<int>((value >> shift) & 0xFF));
  }
  void Text(std::string_view text) {
    for (char c : text) U8(c);
  }
  void Bytes(std::span<const std::byte> bytes) { bytes_.insert(bytes_.end(), bytes.begin(), bytes.end()); }
  std::vector<std::byte> Take() { return std::move(bytes_); }

 private:
  std::vector<std::byte> bytes_;
};

}  // namespace

std::vector<std::byte> EncodeBmp(const Indices& indices) {
  constexpr std::uint32_t kPixelBytes = kStride * kHeight;
  Writer out;
  out.Text("BM");
  out.U32(kPixelOffset + kPixelBytes);
  out.U16(0);
  out.U16(0);
  out.U32(kPixelOffset);
  out.U32(kInfoHeader);
  out.U32(kWidth);
  out.U32(kHeight);  // positive: the bottom row is stored first
  out.U16(1);        // planes
  out.U16(8);        // bits per pixel
  out.U32(0);        // no compression
  out.U32(kPixelBytes);
  out.U32(0);
  out.U32(0);
  out.U32(kEntries);
  out.U32(0);
  for (int i = 0; i < kEntries; ++i) {
    Rgb c = PaletteEntry(i);
    out.U8(c.b);
    out.U8(c.g);
    out.U8(c.r);
    out.U8(0);
  }
  for (int row = kHeight - 1; row >= 0; --row) {
    for (int x = 0; x < kWidth; ++x) out.U8(indices[row][x]);
    for (int x = kWidth; x < kStride; ++x) out.U8(0);
  }
  return out.Take();
}

std::vector<std::byte> PictureBlock(std::span<const std::byte> bmp) {
  constexpr std::string_view kKind = "TBitmap";
  Writer out;
  out.U8(static_cast<int>(kKind.size()));
  out.Text(kKind);
  out.U32(static_cast<std::uint32_t>(bmp.size()));
  out.Bytes(bmp);
  return out.Take();
}

}  // namespace picture
