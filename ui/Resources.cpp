#include "ui/Resources.h"

#include <algorithm>
#include <cctype>

namespace ui {

std::optional<std::span<const std::byte>> FindResource(const ResourceTable& table, std::string_view name) {
  auto sameName = [&](const Resource& resource) {
    return std::ranges::equal(resource.name, name, [](char a, char b) {
      return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
    });
  };
  auto found = std::ranges::find_if(table, sameName);
  if (found == table.end()) return std::nullopt;
  return found->data;
}

}  // namespace ui
