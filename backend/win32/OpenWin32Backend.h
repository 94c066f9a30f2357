// Opens the Windows backend without bringing Windows headers to the caller.
#pragma once

#include <memory>

#include "backend/Backend.h"

namespace backend {

// Registers the window classes of the program's windows; the application's
// hidden window is made with the first main window, whose title it carries.
std::unique_ptr<Backend> OpenWin32Backend();

}  // namespace backend
