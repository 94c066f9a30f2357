// The window's own icon, MAINICON: the icon at 32 by 32 pixels in the XPM
// text the program reads, one character a pixel, each pixel either one of
// the icon's colours or see-through.
#pragma once

#include <string>

namespace picture {

inline constexpr int kMainIconSize = 32;

std::string MainIconXpm();

}  // namespace picture
