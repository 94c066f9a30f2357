// The parts of oleacc, ole32 and oleaut32 that the bridge to assistive
// technologies uses, loaded by name the first time one asks for a window's
// accessible object: a program nobody reads imports none of them, and
// starts and runs without them mapped.
#pragma once

#include "backend/win32/AccessibilityHeaders.h"

namespace backend {

// The functions the bridge calls, one list per library: each is named once
// here, as the field of AccessibilityLibraries and the symbol it is loaded
// from.
#define CLOCK_OLEACC_FUNCTIONS(X)        \
  X(resultFromObject, LresultFromObject) \
  X(objectFromWindow, AccessibleObjectFromWindow)
#define CLOCK_OLE32_FUNCTIONS(X)  \
  X(initialize, CoInitializeEx)   \
  X(uninitialize, CoUninitialize) \
  X(disconnect, CoDisconnectObject)
#define CLOCK_OLEAUT32_FUNCTIONS(X) X(allocateString, SysAllocStringLen)

struct AccessibilityLibraries {
#define CLOCK_ACCESSIBILITY_FIELD(field, function) decltype(&::function) field = nullptr;
  CLOCK_OLEACC_FUNCTIONS(CLOCK_ACCESSIBILITY_FIELD)
  CLOCK_OLE32_FUNCTIONS(CLOCK_ACCESSIBILITY_FIELD)
  CLOCK_OLEAUT32_FUNCTIONS(CLOCK_ACCESSIBILITY_FIELD)
#undef CLOCK_ACCESSIBILITY_FIELD

  // Loads the three libraries and looks every function up; false, with
  // nothing kept, when any is missing.
  bool Load();
};

}  // namespace backend
