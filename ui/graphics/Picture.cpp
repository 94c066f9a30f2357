#include "ui/graphics/Picture.h"

#include <string_view>

#include "base/Exceptions.h"
#include "ui/graphics/Bitmap.h"

namespace {

struct GraphicKind {
  std::string_view name;
  std::unique_ptr<TGraphic> (*create)();
};

const GraphicKind kKinds[] = {
    {"TBitmap", [] { return std::unique_ptr<TGraphic>(std::make_unique<TBitmap>()); }},
};

}  // namespace

void TPicture::ReadData(std::span<const std::byte> block) {
  std::size_t nameLength = block.empty() ? 0 : std::to_integer<std::size_t>(block[0]);
  if (block.empty() || nameLength >= block.size()) throw EInvalidGraphic("Unknown picture format");
  std::string_view name(reinterpret_cast<const char*>(block.data() + 1), nameLength);
  for (const GraphicKind& kind : kKinds) {
    if (kind.name != name) continue;
    std::unique_ptr<TGraphic> graphic = kind.create();
    graphic->ReadData(block.subspan(1 + nameLength));
    graphic_ = std::move(graphic);
    if (OnChange) OnChange();
    return;
  }
  throw EInvalidGraphic("Unknown picture format");
}
