// Feeds arbitrary bytes to the bitmap reader, both as a picture block and as
// a BMP file of its own: reading either works or fails with EInvalidGraphic,
// never reading outside the bytes given. What reads is drawn, with and
// without its transparent colour, partly off a small canvas.
#include <cstddef>
#include <cstdint>
#include <span>

#include "base/Exceptions.h"
#include "ui/core/Canvas.h"
#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Picture.h"

namespace {

void DrawBothWays(TGraphic& graphic) {
  base::PixelBuffer target(48, 40);
  core::Canvas canvas(target, {0, 0}, {4, 4, 44, 36});
  for (bool transparent : {false, true}) {
    graphic.SetTransparent(transparent);
    graphic.Draw(canvas, -graphic.Width() / 2, 7);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::span<const std::byte> bytes(reinterpret_cast<const std::byte*>(data), size);
  TPicture picture;
  try {
    picture.ReadData(bytes);
    DrawBothWays(*picture.Graphic());
  } catch (const EInvalidGraphic&) {
  }
  TBitmap bitmap;
  try {
    bitmap.LoadFromBmp(bytes);
    DrawBothWays(bitmap);
  } catch (const EInvalidGraphic&) {
  }
  return 0;
}
