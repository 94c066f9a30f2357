// The parts of oleacc, ole32 and oleaut32 that the bridge to assistive
// technologies uses, loaded by name the first time one asks for a window's
// accessible object: a program nobody reads imports none of them, and
// starts and runs without them mapped.
#pragma once

#include "backend/win32/AccessibilityHeaders.h"

namespace backend {

struct AccessibilityLibraries {
  // oleacc
  decltype(&::LresultFromObject) resultFromObject = nullptr;
  decltype(&::AccessibleObjectFromWindow) objectFromWindow = nullptr;
  // ole32
  decltype(&::CoInitializeEx) initialize = nullptr;
  decltype(&::CoUninitialize) uninitialize = nullptr;
  decltype(&::CoDisconnectObject) disconnect = nullptr;
  // oleaut32
  decltype(&::SysAllocStringLen) allocateString = nullptr;

  // Loads the three libraries from the system folder and looks every
  // function up; false, with nothing kept, when any is missing.
  bool Load();
};

}  // namespace backend
