#include "backend/atspi/KeyOffers.h"

#include <algorithm>

#include "backend/atspi/MessageIo.h"

namespace atspi {

namespace {
constexpr const char* kRegistry = "org.a11y.atspi.Registry";
constexpr const char* kControllerPath = "/org/a11y/atspi/registry/deviceeventcontroller";
constexpr const char* kController = "org.a11y.atspi.DeviceEventController";
constexpr std::uint32_t kKeyPressed = 0, kKeyReleased = 1;
}  // namespace

bool KeyOffers::Offer(BusConnection& bus, const KeyStroke& key, Done done) {
  const DBusLibrary& d = bus.Library();
  DBusMessage* call = d.message_new_method_call(kRegistry, kControllerPath, kController, "NotifyListenersSync");
  if (!call) return false;
  {
    // (uinnisb): type, symbol, hardware code, modifiers, time, text, whether
    // it is text. The registry takes the two codes as 16 bits, as GTK sends
    // them, and refuses anything else, though its introspection says (uiuuisb).
    Writer out(d, call);
    Writer event = out.Open(DBUS_TYPE_STRUCT, nullptr);
    event.UInt32(key.pressed ? kKeyPressed : kKeyReleased);
    event.Int32(key.keysym);
    event.Int16(static_cast<std::int16_t>(key.keycode));
    event.Int16(static_cast<std::int16_t>(key.modifiers));
    event.Int32(static_cast<std::int32_t>(key.time));
    event.String(key.text);
    event.Boolean(key.isText);
    out.Close(event);
  }
  const std::uint64_t number = next_++;
  waiting_.push_back({.number = number, .done = std::move(done)});
  const bool sent = bus.Send(
      call,
      [this, number, &bus](DBusMessage* reply) {
        // No answer in time, an error, or anything but a boolean: nobody took it.
        std::optional<bool> consumed;
        if (bus.IsReturn(reply)) consumed = Reader(bus.Library(), reply).Boolean();
        Answered(number, consumed.value_or(false));
      },
      kTimeout);
  if (!sent) waiting_.pop_back();
  return sent;
}

void KeyOffers::Answered(std::uint64_t number, bool consumed) {
  const auto found = std::ranges::find(waiting_, number, &Waiting::number);
  if (found == waiting_.end()) return;
  found->consumed = consumed;
  // In the order typed: a key answered early waits for those before it.
  while (!waiting_.empty() && waiting_.front().consumed) {
    const Waiting first = std::move(waiting_.front());
    waiting_.pop_front();
    first.done(*first.consumed);
  }
}

void KeyOffers::Release() {
  std::deque<Waiting> left = std::move(waiting_);
  waiting_.clear();
  for (const Waiting& key : left) key.done(key.consumed.value_or(false));
}

}  // namespace atspi
