// Where the clock's accessible objects live on the accessibility bus: the
// application at AT-SPI's root path, each window's node at a path made of
// the window's and the node's numbers, so that a path names the same
// control for as long as it lives.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "backend/Backend.h"

namespace atspi {

inline constexpr const char* kRootPath = "/org/a11y/atspi/accessible/root";
inline constexpr const char* kNullPath = "/org/a11y/atspi/null";
inline constexpr const char* kCachePath = "/org/a11y/atspi/cache";

struct ObjectRef {
  bool root = false;  // the application
  backend::WindowId window = 0;
  backend::AccessibleId node = 0;
};

std::string PathOf(backend::WindowId window, backend::AccessibleId node);
// The object a path names; nullopt for a path that is none of ours.
std::optional<ObjectRef> ObjectAt(std::string_view path);

}  // namespace atspi
