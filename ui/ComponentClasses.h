// The component classes that a stored form may create by name.
#pragma once

#include <string_view>

class TComponent;

namespace ui {

// Creates a component of one class, owned by `owner`.
using ComponentFactory = TComponent* (*)(TComponent* owner);

// The factory of the named class; null when no component class has that name.
ComponentFactory FindComponentClass(std::string_view className);

}  // namespace ui
