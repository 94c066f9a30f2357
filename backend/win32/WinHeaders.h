// The Windows headers as the backend uses them: without the min and max
// macros, and without the name macros that would rename the seam's own
// CreateWindow and the like.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#undef CreateWindow
#undef MessageBox
