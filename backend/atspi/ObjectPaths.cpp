/*
 * Turns a window's and a node's number into an object path and back, so that a path handed out
 * earlier finds its object when a call names it. PathOf and ObjectAt must agree on the prefix and
 * the separator.
 */
#include "backend/atspi/ObjectPaths.h"

#include <charconv>

namespace atspi {

namespace {
constexpr std::string_view kPrefix = "/org/a11y/atspi/accessible/";

// A decimal number that is the whole of `text`.
template <typename Number>
std::optional<Number> WholeNumber(std::string_view text) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character that does not fit, so "12x" would pass as 12 without
  // the check of `end`.
  if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}
}  // namespace

std::string PathOf(backend::WindowId window, backend::AccessibleId node) {
  return std::string(kPrefix) + std::to_string(window) + "_" + std::to_string(node);
}

std::optional<ObjectRef> ObjectAt(std::string_view path) {
  // The root path shares the prefix but has no numbers, so it is matched first.
  if (path == kRootPath) return ObjectRef{.root = true};
  if (!path.starts_with(kPrefix)) return std::nullopt;
  const std::string_view rest = path.substr(kPrefix.size());
  const std::size_t split = rest.find('_');
  if (split == std::string_view::npos) return std::nullopt;
  const auto window = WholeNumber<backend::WindowId>(rest.substr(0, split));
  const auto node = WholeNumber<backend::AccessibleId>(rest.substr(split + 1));
  if (!window || !node || *window == 0) return std::nullopt;
  return ObjectRef{.window = *window, .node = *node};
}

}  // namespace atspi
