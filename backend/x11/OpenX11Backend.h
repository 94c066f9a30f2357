// Opens the X11 backend without bringing X headers to the caller.
#pragma once

#include <memory>

#include "backend/Backend.h"

namespace backend {

// Connects to the display named by DISPLAY. Returns nullptr after one line
// on stderr naming the display when it cannot be opened.
std::unique_ptr<Backend> OpenX11Backend();

}  // namespace backend
