#include "tools/picture/PngWriter.h"

#include <zlib.h>

#include <stdexcept>
#include <string_view>

namespace picture {

namespace {

void PutU32(std::vector<std::byte>& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::byte>(value >> shift & 0xFF));
}

// A chunk: its length, its type, its data, and the CRC of type and data.
void PutChunk(std::vector<std::byte>& out, std::string_view type, const std::vector<std::byte>& data) {
  PutU32(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t typeAt = out.size();
  for (char c : type) out.push_back(static_cast<std::byte>(c));
  out.insert(out.end(), data.begin(), data.end());
  const auto* checked = reinterpret_cast<const Bytef*>(out.data() + typeAt);
  PutU32(out, static_cast<std::uint32_t>(crc32(0, checked, static_cast<uInt>(out.size() - typeAt))));
}

}  // namespace

std::vector<std::byte> EncodePng(const IconImage& image) {
  const auto size = static_cast<std::uint32_t>(image.size);
  std::vector<std::byte> header;
  PutU32(header, size);
  PutU32(header, size);
  for (int value : {8, 6, 0, 0, 0})  // depth, RGBA, deflate, adaptive filters, not interlaced
    header.push_back(static_cast<std::byte>(value));

  // Each row starts with its filter; none is used, deflate finds the repeats itself.
  std::vector<Bytef> rows;
  for (int row = 0; row < image.size; ++row) {
    rows.push_back(0);
    for (int column = 0; column < image.size; ++column) {
      const std::uint32_t pixel = image.pixels[static_cast<std::size_t>(row * image.size + column)];
      for (int shift : {16, 8, 0, 24}) rows.push_back(static_cast<Bytef>(pixel >> shift & 0xFF));
    }
  }
  uLongf packedSize = compressBound(static_cast<uLong>(rows.size()));
  std::vector<std::byte> packed(packedSize);
  if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, rows.data(),
                static_cast<uLong>(rows.size()), Z_BEST_COMPRESSION) != Z_OK) {
    throw std::runtime_error("cannot compress the icon's pixels");
  }
  packed.resize(packedSize);

  std::vector<std::byte> png;
  for (int value : {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A})  // \x89 PNG \r \n \x1A \n

    png.push_back(static_cast<std::byte>(value));
  PutChunk(png, "IHDR", header);
  PutChunk(png, "IDAT", packed);
  PutChunk(png, "IEND", {});
  return png;
}

}  // namespace picture
