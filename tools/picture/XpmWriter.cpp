#include "tools/picture/XpmWriter.h"

#include <array>
#include <cstdio>

#include "tools/picture/IconArtwork.h"

namespace picture {

namespace {

// Indexed by IconPart.
constexpr std::array<char, 4> kCharacters{' ', '.', '+', '#'};

}  // namespace

std::string MainIconXpm() {
  const std::vector<IconPart> parts = MajorityParts(kMainIconSize);
  std::array<bool, kCharacters.size()> used{};
  for (IconPart part : parts) used[static_cast<std::size_t>(part)] = true;
  std::string colours;
  int count = 0;
  for (std::size_t i = 0; i < kCharacters.size(); ++i) {
    if (!used[i]) continue;
    ++count;
    std::array<char, 32> line{};
    if (static_cast<IconPart>(i) == IconPart::None) {
      std::snprintf(line.data(), line.size(), "\"%c c None\",\n", kCharacters[i]);
    } else {
      std::snprintf(line.data(), line.size(), "\"%c c #%06X\",\n", kCharacters[i],
                    static_cast<unsigned>(PartColour(static_cast<IconPart>(i))));
    }
    colours += line.data();
  }
  const std::string size = std::to_string(kMainIconSize);
  std::string text = "/* XPM */\nstatic const char* mainicon[] = {\n\"" + size + " " + size + " " +
                     std::to_string(count) + " 1\",\n" + colours;
  for (int row = 0; row < kMainIconSize; ++row) {
    text += '"';
    for (int column = 0; column < kMainIconSize; ++column)
      text += kCharacters[static_cast<std::size_t>(
          parts[static_cast<std::size_t>(row * kMainIconSize + column)])];
    text += row + 1 < kMainIconSize ? "\",\n" : "\"\n";
  }
  return text + "};\n";
}

}  // namespace picture
