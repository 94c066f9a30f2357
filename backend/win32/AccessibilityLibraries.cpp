/*
 * Looks every function up into a separate table and copies it over this object only once all three
 * libraries are kept, so a failed load leaves the fields as they were.
 */
#include "backend/win32/AccessibilityLibraries.h"

#include "os/OptionalLibrary.h"

namespace backend {

bool AccessibilityLibraries::Load() {
  os::OptionalLibrary oleacc("oleacc.dll"), ole32("ole32.dll"), oleaut32("oleaut32.dll");
  AccessibilityLibraries found;
// The entry (objectFromWindow, AccessibleObjectFromWindow) becomes a lookup of
// "AccessibleObjectFromWindow" into found.objectFromWindow.
#define CLOCK_OLEACC_SYMBOL(field, function) oleacc.Find(found.field, #function);
#define CLOCK_OLE32_SYMBOL(field, function) ole32.Find(found.field, #function);
#define CLOCK_OLEAUT32_SYMBOL(field, function) oleaut32.Find(found.field, #function);
  CLOCK_OLEACC_FUNCTIONS(CLOCK_OLEACC_SYMBOL)
  CLOCK_OLE32_FUNCTIONS(CLOCK_OLE32_SYMBOL)
  CLOCK_OLEAUT32_FUNCTIONS(CLOCK_OLEAUT32_SYMBOL)
#undef CLOCK_OLEACC_SYMBOL
#undef CLOCK_OLE32_SYMBOL
#undef CLOCK_OLEAUT32_SYMBOL
  if (!os::OptionalLibrary::KeepAll({&oleacc, &ole32, &oleaut32}, "screen readers get no answer"))
    return false;
  *this = found;
  return true;
}

}  // namespace backend
