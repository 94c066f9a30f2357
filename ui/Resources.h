// Named blocks of data built into the program.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace ui {

struct Resource {
  std::string_view name;  // upper case
  std::span<const std::byte> data;
};

using ResourceTable = std::vector<Resource>;

// Finds a resource by name, ignoring case as resource names do.
std::optional<std::span<const std::byte>> FindResource(const ResourceTable& table, std::string_view name);

}  // namespace ui
