// The classes of the program's windows.
#pragma once

#include "backend/win32/WinHeaders.h"

namespace backend {

inline constexpr const wchar_t* kApplicationClass = L"ClockApplication";
inline constexpr const wchar_t* kWindowClass = L"ClockWindow";

void RegisterWindowClasses(HINSTANCE instance);

}  // namespace backend
