// Reads the value on the right of "=" in a property.
#pragma once

#include <string_view>

#include "ui/description/Description.h"
#include "ui/description/Scanner.h"

namespace description {

// Reads one value at the cursor; `propertyName` only words the errors.
Value ReadValue(Scanner& scanner, std::string_view propertyName);

}  // namespace description
