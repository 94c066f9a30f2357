// The program's icon: the clock as it stands on the screen (the orange disc
// with its see-through cut-out and the Close button), drawn from the figures
// of the clock's picture as shapes, so that every size of it, and the
// scalable one, comes from the same artwork.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/picture/Artwork.h"

namespace picture {

// The Close button as the clock window's description places it.
inline constexpr int kButtonLeft = 112, kButtonTop = 128, kButtonWidth = 65, kButtonHeight = 41;
// Its face and the border it shows as the window's default button.
inline constexpr std::uint32_t kButtonFace = 0xE1E1E1;
inline constexpr std::uint32_t kButtonBorder = 0x0078D7;
// The circle the rounded corners of the cut-out (kCutInsets) follow.
inline constexpr double kCutRadius = 8;

// The icon is square: the picture, taller than wide, fills its height and
// stands in the middle of its width.
inline constexpr double kFrame = kHeight;

enum class IconPart : std::uint8_t { None, Disc, ButtonFace, ButtonBorder };

// The part at a point of the picture, in the picture's pixels (a pixel x
// spans x to x + 1); the frame's side margins are outside the picture.
IconPart PartAt(double x, double y);

// 0xRRGGBB: the disc's orange is the mean colour of the picture's dither.
std::uint32_t PartColour(IconPart part);

struct IconImage {
  int size = 0;
  // Top row first, 0xAARRGGBB with straight alpha, as the window system takes an icon.
  std::vector<std::uint32_t> pixels;
};

// Each pixel mixes the parts that cover it; see-through where none does.
IconImage DrawIcon(int size);

// Each pixel takes the one part that covers most of it, for formats without
// partial transparency. Row-major, top row first.
std::vector<IconPart> MajorityParts(int size);

}  // namespace picture
