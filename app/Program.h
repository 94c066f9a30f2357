// The clock's entry point on any window system: creates the application and
// the clock window, runs the loop, and reports failures of the start-up.
#pragma once

#include <string_view>

#include "backend/Backend.h"
#include "ui/Resources.h"

// Always returns 0, the program's exit code.
int RunProgram(backend::Backend& backend, std::string_view programPath, const ui::ResourceTable& resources);
