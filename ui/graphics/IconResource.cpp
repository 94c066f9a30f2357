#include "ui/graphics/IconResource.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

#include "base/AsciiCase.h"
#include "base/Exceptions.h"

namespace ui {
namespace {

// Large enough for any icon a taskbar shows, small enough that a damaged
// size cannot ask for a huge allocation.
constexpr int kMaxSide = 256;

// What is wrong with the data, before the resource's name is put in front.
struct Damaged {
  std::string detail;
};

// The string literals of the C source, in order, with comments skipped.
std::vector<std::string_view> StringLiterals(std::string_view text) {
  std::vector<std::string_view> literals;
  std::size_t at = 0;
  while (at < text.size()) {
    if (text.compare(at, 2, "/*") == 0) {
      const std::size_t end = text.find("*/", at + 2);
      if (end == std::string_view::npos) throw Damaged{"a comment is not closed"};
      at = end + 2;
    } else if (text[at] == '"') {
      const std::size_t end = text.find_first_of("\"\n", at + 1);
      if (end == std::string_view::npos || text[end] != '"') throw Damaged{"a string is not closed"};
      literals.push_back(text.substr(at + 1, end - at - 1));
      at = end + 1;
    } else {
      ++at;
    }
  }
  return literals;
}

std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t at = text.find_first_not_of(" \t");
  while (at != std::string_view::npos) {
    const std::size_t end = std::min(text.find_first_of(" \t", at), text.size());
    words.push_back(text.substr(at, end - at));
    at = text.find_first_not_of(" \t", end);
  }
  return words;
}

int Number(std::string_view word, int low, int high, const char* what) {
  int value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc() || end != word.data() + word.size() || value < low || value > high)
    throw Damaged{std::string(what) + " \"" + std::string(word) + "\" is not between " + std::to_string(low) +
                  " and " + std::to_string(high)};
  return value;
}

// 0xAARRGGBB for "#RRGGBB" (opaque) or "None" (see-through).
std::uint32_t Colour(std::string_view value) {
  if (base::SameIgnoringAsciiCase(value, "None")) return 0;
  std::uint32_t rgb = 0;
  if (value.size() == 7 && value[0] == '#') {
    const auto [end, error] = std::from_chars(value.data() + 1, value.data() + 7, rgb, 16);
    if (error == std::errc() && end == value.data() + 7) return 0xff000000u | rgb;
  }
  throw Damaged{"colour \"" + std::string(value) + "\" is neither #RRGGBB nor None"};
}

backend::Icon ReadXpm(std::string_view text) {
  if (!text.starts_with("/* XPM */")) throw Damaged{"it is not an XPM image"};
  const std::vector<std::string_view> strings = StringLiterals(text);
  if (strings.empty()) throw Damaged{"the values line is missing"};
  const std::vector<std::string_view> values = Words(strings[0]);
  if (values.size() != 4) throw Damaged{"the values line does not hold width, height, colours and 1"};
  backend::Icon icon;
  icon.width = Number(values[0], 1, kMaxSide, "width");
  icon.height = Number(values[1], 1, kMaxSide, "height");
  const int colours = Number(values[2], 1, 256, "the number of colours");
  if (values[3] != "1") throw Damaged{"it has " + std::string(values[3]) + " characters per pixel, not 1"};
  if (strings.size() != static_cast<std::size_t>(1 + colours + icon.height))
    throw Damaged{"it holds " + std::to_string(strings.size()) + " strings, not " +
                  std::to_string(1 + colours + icon.height)};

  std::array<std::optional<std::uint32_t>, 256> palette;
  for (int i = 1; i <= colours; ++i) {
    const std::string_view entry = strings[i];
    const std::vector<std::string_view> words = Words(entry.substr(std::min<std::size_t>(1, entry.size())));
    if (entry.empty() || words.size() != 2 || words[0] != "c")
      throw Damaged{"colour line " + std::to_string(i) + " is not \"<char> c <colour>\""};
    auto& slot = palette[static_cast<unsigned char>(entry[0])];
    if (slot) throw Damaged{"the character '" + std::string(1, entry[0]) + "' is given two colours"};
    slot = Colour(words[1]);
  }

  icon.pixels.reserve(static_cast<std::size_t>(icon.width) * static_cast<std::size_t>(icon.height));
  for (int row = 0; row < icon.height; ++row) {
    const std::string_view pixels = strings[1 + colours + row];
    if (pixels.size() != static_cast<std::size_t>(icon.width))
      throw Damaged{"pixel row " + std::to_string(row + 1) + " is " + std::to_string(pixels.size()) +
                    " pixels wide, not " + std::to_string(icon.width)};
    for (const char pixel : pixels) {
      const auto& colour = palette[static_cast<unsigned char>(pixel)];
      if (!colour)
        throw Damaged{"pixel row " + std::to_string(row + 1) + " uses the character '" +
                      std::string(1, pixel) + "', which has no colour"};
      icon.pixels.push_back(*colour);
    }
  }
  return icon;
}

}  // namespace

std::optional<backend::Icon> LoadIconResource(const ResourceTable& resources, std::string_view name) {
  const auto data = FindResource(resources, name);
  if (!data) return std::nullopt;
  try {
    return ReadXpm({reinterpret_cast<const char*>(data->data()), data->size()});
  } catch (const Damaged& damage) {
    throw EInvalidGraphic("The icon " + std::string(name) + " cannot be read: " + damage.detail);
  }
}

}  // namespace ui
