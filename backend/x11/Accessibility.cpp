// The X11 backend's side of the bridge to assistive technologies: the
// windows it shows, and the bus address the root window may hold.
#include "backend/x11/WindowProperties.h"
#include "backend/x11/X11Backend.h"

namespace backend {

namespace {
// An address is a short string; a longer property is not one.
constexpr long kMaxBusAddress = 4096;
}  // namespace

std::vector<WindowId> X11Backend::ShownWindows() {
  std::vector<WindowId> shown;
  for (const auto& [id, record] : windows_)
    if (record.wm.Viewable()) shown.push_back(id);
  return shown;
}

void X11Backend::StartAccessibility() {
  accessibility_.Start([this]() -> std::optional<std::string> {
    // Set by the accessibility bus launcher; an atom nobody made means no bus.
    const Atom property = XInternAtom(display_, "AT_SPI_BUS", True);
    return property == None ? std::nullopt : ReadString(display_, root_, property, kMaxBusAddress);
  });
}

}  // namespace backend
