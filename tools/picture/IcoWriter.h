// The program file's icon on Windows: one .ico with the icon at 16, 32 and
// 48 pixels, each as a 32-bit image with its alpha and the 1-bit mask that
// older parts of Windows draw by.
#pragma once

#include <cstddef>
#include <vector>

namespace picture {

inline constexpr int kIcoSizes[] = {16, 32, 48};

std::vector<std::byte> MainIconIco();

}  // namespace picture
