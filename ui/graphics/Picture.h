// The picture a picture control shows: a graphic of the kind its stored
// block names, or none.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <span>

#include "ui/graphics/Graphic.h"

class TPicture {
 public:
  TGraphic* Graphic() const { return graphic_.get(); }
  int Width() const { return graphic_ ? graphic_->Width() : 0; }
  int Height() const { return graphic_ ? graphic_->Height() : 0; }

  // Reads a picture block: one byte giving the length of the kind's name,
  // the name ("TBitmap"), then what the graphic of that kind reads. A block
  // that cannot be read raises EInvalidGraphic and leaves the picture as it was.
  void ReadData(std::span<const std::byte> block);

  // Called whenever the picture has been replaced.
  std::function<void()> OnChange;

 private:
  std::unique_ptr<TGraphic> graphic_;
};
