// The icon as a scalable picture: the same shapes as every drawn size, as
// SVG for the desktops' "scalable" icon size.
#pragma once

#include <string>

namespace picture {

std::string IconSvg();

}  // namespace picture
