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

bool X11Backend::OfferToReader(const XKeyEvent& event, KeySym keysym, std::string_view typed, const Event& key) {
  atspi::KeyStroke stroke{.pressed = event.type == KeyPress,
                          .keysym = static_cast<std::int32_t>(keysym),
                          .keycode = static_cast<std::uint16_t>(event.keycode),
                          .modifiers = static_cast<std::uint16_t>(event.state & 0xFFFF),
                          .time = static_cast<std::uint32_t>(event.time)};
  // A key that types a visible character is that character, any other its
  // symbol's name ("KP_Enter", "space"), as screen readers match them.
  // (XLookupString's text is Latin-1: only ASCII is taken as it is.)
  const unsigned char first = typed.empty() ? 0 : static_cast<unsigned char>(typed.front());
  if (typed.size() == 1 && first > ' ' && first < 0x7F) {
    stroke.text.assign(typed);
  } else if (const char* name = XKeysymToString(keysym)) {
    stroke.text = name;
  }
  stroke.isText = !stroke.text.empty() && stroke.text.front() >= ' ' && stroke.text.front() < 0x7F;
  return accessibility_.OfferKey(stroke, [this, key](bool consumed) {
    if (!consumed) Queue(key);
  });
}

}  // namespace backend
