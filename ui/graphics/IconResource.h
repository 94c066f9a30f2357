// The program's icon, stored as a resource in the XPM text format: the
// subset with one character per pixel and colours given as #RRGGBB or None.
#pragma once

#include <optional>
#include <string_view>

#include "backend/Backend.h"
#include "ui/Resources.h"

namespace ui {

// The icon stored under `name`, or none when the program holds no such
// resource (the window system then shows its default icon). Throws
// EInvalidGraphic naming the resource when its data is not such an icon.
std::optional<backend::Icon> LoadIconResource(const ResourceTable& resources, std::string_view name);

}  // namespace ui
