#include "tools/picture/IcoWriter.h"

#include <cstdint>
#include <span>

#include "tools/picture/IconArtwork.h"

namespace picture {
namespace {

constexpr std::size_t kDirectorySize = 6, kEntrySize = 16, kInfoHeaderSize = 40;

void Put16(std::vector<std::byte>& out, unsigned value) {
  out.push_back(static_cast<std::byte>(value & 0xFF));
  out.push_back(static_cast<std::byte>((value >> 8) & 0xFF));
}

void Put32(std::vector<std::byte>& out, std::uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

// The mask's rows are padded to whole 32-bit words.
std::size_t MaskRowBytes(int size) { return static_cast<std::size_t>((size + 31) / 32) * 4; }

// A BITMAPINFOHEADER with twice the height (image and mask), then the
// pixels and the mask, both bottom row first.
std::vector<std::byte> Image(const IconImage& icon) {
  const int size = icon.size;
  std::vector<std::byte> out;
  Put32(out, kInfoHeaderSize);
  Put32(out, static_cast<std::uint32_t>(size));
  Put32(out, static_cast<std::uint32_t>(size * 2));
  Put16(out, 1);                                          // planes
  Put16(out, 32);                                         // bits per pixel
  for (int field = 0; field < 6; ++field) Put32(out, 0);  // no compression; sizes and colours implied
  for (int y = size - 1; y >= 0; --y)
    for (int x = 0; x < size; ++x) Put32(out, icon.pixels[static_cast<std::size_t>(y) * size + x]);
  for (int y = size - 1; y >= 0; --y) {
    std::vector<std::byte> row(MaskRowBytes(size));
    for (int x = 0; x < size; ++x) {
      // Set where the icon is see-through.
      if ((icon.pixels[static_cast<std::size_t>(y) * size + x] >> 24) == 0)
        row[static_cast<std::size_t>(x / 8)] |= static_cast<std::byte>(0x80 >> (x % 8));
    }
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

}  // namespace

std::vector<std::byte> MainIconIco() {
  std::vector<std::vector<std::byte>> images;
  for (int size : kIcoSizes) images.push_back(Image(DrawIcon(size)));
  std::vector<std::byte> out;
  Put16(out, 0);  // reserved
  Put16(out, 1);  // an icon, not a cursor
  Put16(out, static_cast<unsigned>(images.size()));
  std::size_t offset = kDirectorySize + kEntrySize * images.size();
  for (std::size_t i = 0; i < images.size(); ++i) {
    const auto size = static_cast<unsigned>(kIcoSizes[i]);
    out.push_back(static_cast<std::byte>(size));
    out.push_back(static_cast<std::byte>(size));
    out.push_back(std::byte{0});  // no palette
    out.push_back(std::byte{0});  // reserved
    Put16(out, 1);                // planes
    Put16(out, 32);               // bits per pixel
    Put32(out, static_cast<std::uint32_t>(images[i].size()));
    Put32(out, static_cast<std::uint32_t>(offset));
    offset += images[i].size();
  }
  for (const auto& image : images) out.insert(out.end(), image.begin(), image.end());
  return out;
}

}  // namespace picture
