// Builds a form from its stored description: creates the components in
// stored order, applies their properties, and binds them and their event
// handlers to the form's published members and methods by name.
#pragma once

#include <string_view>

class TForm;

namespace ui {

// Reads the description text into the form, which must be of the class the
// text names; components and handlers are bound through the form's published
// table. Failures are EReadError naming the component and the property.
void ReadForm(TForm& form, std::string_view className, std::string_view text);

}  // namespace ui
