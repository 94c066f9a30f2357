#include "ui/Resources.h"

#include <algorithm>

#include "base/AsciiCase.h"

namespace ui {

std::optional<std::span<const std::byte>> FindResource(const ResourceTable& table, std::string_view name) {
  auto found = std::ranges::find_if(
      table, [&](const Resource& resource) { return base::SameIgnoringAsciiCase(resource.name, name); });
  if (found == table.end()) return std::nullopt;
  return found->data;
}

}  // namespace ui
