// Microsoft Active Accessibility's declarations (IAccessible, roles,
// states, WinEvents), after the Windows headers as the backend uses them.
#pragma once

#include "backend/win32/WinHeaders.h"
// (after the line above, which must come first)
#include <oleacc.h>
