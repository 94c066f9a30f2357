#include "ui/graphics/BmpFile.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "base/Exceptions.h"

namespace {

constexpr std::uint64_t kFileHeader = 14;
constexpr std::uint32_t kCoreHeader = 12;  // the old OS/2 header: 16-bit sizes, 3-byte colours

[[noreturn]] void Invalid() { throw EInvalidGraphic(kInvalidBitmap); }

// Little-endian numbers at offsets of the file; a number that would reach
// past the end makes the file invalid.
class Reader {
 public:
  explicit Reader(std::span<const std::byte> bytes) : bytes_(bytes) {}

  std::uint32_t Byte(std::uint64_t at) const {
    if (at >= bytes_.size()) Invalid();
    return std::to_integer<std::uint32_t>(bytes_[at]);
  }
  std::uint32_t U16(std::uint64_t at) const { return Byte(at) | Byte(at + 1) << 8; }
  std::uint32_t U32(std::uint64_t at) const { return U16(at) | U16(at + 2) << 16; }
  std::int32_t I32(std::uint64_t at) const { return static_cast<std::int32_t>(U32(at)); }

 private:
  std::span<const std::byte> bytes_;
};

struct Header {
  std::int64_t width = 0, height = 0;
  std::uint32_t planes = 0, bitsPerPixel = 0, compression = 0, imageSize = 0, colorsUsed = 0;
  std::uint32_t entrySize = 4;
};

Header ReadHeader(const Reader& in, std::uint32_t size) {
  Header h;
  if (size == kCoreHeader) {
    h.width = in.U16(18);
    h.height = in.U16(20);
    h.planes = in.U16(22);
    h.bitsPerPixel = in.U16(24);
    h.entrySize = 3;
    return h;
  }
  // The information header and its later, longer versions.
  if (size != 40 && size != 52 && size != 56 && size != 108 && size != 124) Invalid();
  in.Byte(kFileHeader + size - 1);  // the whole header is there
  h.width = in.I32(18);
  h.height = in.I32(22);
  h.planes = in.U16(26);
  h.bitsPerPixel = in.U16(28);
  h.compression = in.U32(30);
  h.imageSize = in.U32(34);
  h.colorsUsed = in.U32(46);
  return h;
}

std::vector<TColor> ReadColorTable(const Reader& in, std::uint64_t at, std::uint64_t entries,
                                   std::uint32_t entrySize) {
  std::vector<TColor> table;
  table.reserve(entries);
  for (std::uint64_t i = 0; i < entries; ++i, at += entrySize) {
    table.push_back(RgbColor(in.Byte(at + 2), in.Byte(at + 1), in.Byte(at)));
  }
  return table;
}

std::uint8_t CheckedIndex(const std::vector<TColor>& table, std::uint32_t index) {
  if (index >= table.size()) Invalid();
  return static_cast<std::uint8_t>(index);
}

}  // namespace

BmpImage ReadBmp(std::span<const std::byte> file) {
  Reader in(file);
  if (in.Byte(0) != 'B' || in.Byte(1) != 'M') Invalid();
  if (in.U32(2) > file.size()) Invalid();
  const std::uint64_t pixelOffset = in.U32(10);
  const std::uint32_t headerSize = in.U32(14);
  const Header h = ReadHeader(in, headerSize);
  if (h.planes != 1 || h.compression != 0) Invalid();
  const std::uint32_t bpp = h.bitsPerPixel;
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32) Invalid();
  // A negative height stores the rows top-down.
  const std::int64_t rows = h.height < 0 ? -h.height : h.height;
  if (h.width <= 0 || rows == 0 || h.width > std::numeric_limits<int>::max() ||
      rows > std::numeric_limits<int>::max()) {
    Invalid();
  }

  // Indexed pixels need a table with an entry for each index they use; the
  // others may carry a table they do not use.
  std::uint64_t entries = h.colorsUsed;
  if (bpp <= 8) {
    if (entries > (1u << bpp)) Invalid();
    if (entries == 0) entries = 1u << bpp;
  }
  const std::uint64_t tableAt = kFileHeader + headerSize;
  if (entries > file.size() || tableAt + entries * h.entrySize > pixelOffset) Invalid();
  if (pixelOffset > file.size()) Invalid();

  // Each row fills out to whole 32-bit words.
  const auto width = static_cast<std::uint64_t>(h.width);
  const std::uint64_t stride = (width * bpp + 31) / 32 * 4;
  const std::uint64_t available = file.size() - pixelOffset;
  if (stride > available / static_cast<std::uint64_t>(rows)) Invalid();
  const std::uint64_t pixelBytes = stride * static_cast<std::uint64_t>(rows);
  if (h.imageSize != 0 && (h.imageSize < pixelBytes || h.imageSize > available)) Invalid();

  BmpImage image{.width = static_cast<int>(width),
                 .height = static_cast<int>(rows),
                 .bitsPerPixel = static_cast<int>(bpp)};
  image.table = ReadColorTable(in, tableAt, bpp <= 8 ? entries : 0, h.entrySize);
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(rows);
  if (bpp <= 8) {
    image.indices.resize(count);
  } else {
    image.colors.resize(count);
  }
  // Every row lies inside the file, as checked above, so the pixels are read
  // a row at a time without looking at the file's end again.
  const unsigned perByte = bpp <= 8 ? 8 / bpp : 1, indexMask = (1u << std::min(bpp, 8u)) - 1;
  for (std::int64_t k = 0; k < rows; ++k) {
    const auto y = static_cast<std::size_t>(h.height > 0 ? rows - 1 - k : k);
    const std::byte* source = file.data() + pixelOffset + static_cast<std::uint64_t>(k) * stride;
    const auto byteAt = [&](std::uint64_t at) { return std::to_integer<unsigned>(source[at]); };
    if (bpp == 8) {
      // A byte a pixel: the row as it is; with a full table every index is valid.
      std::uint8_t* out = image.indices.data() + y * static_cast<std::size_t>(width);
      std::memcpy(out, source, width);
      if (image.table.size() < 256) CheckedIndex(image.table, *std::max_element(out, out + width));
    } else if (bpp < 8) {
      std::uint8_t* out = image.indices.data() + y * static_cast<std::size_t>(width);
      for (std::uint64_t x = 0; x < width; ++x) {
        const auto shift = static_cast<unsigned>(8 - bpp * (x % perByte + 1));
        out[x] = CheckedIndex(image.table, byteAt(x / perByte) >> shift & indexMask);
      }
    } else {
      TColor* out = image.colors.data() + y * static_cast<std::size_t>(width);
      const unsigned step = bpp / 8;
      for (std::uint64_t x = 0; x < width; ++x)
        out[x] = RgbColor(byteAt(x * step + 2), byteAt(x * step + 1), byteAt(x * step));
    }
  }
  return image;
}
