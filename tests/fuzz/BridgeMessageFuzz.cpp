// Feeds arbitrary calls to the objects the screen-reader bridge shows on the
// accessibility bus, as any peer there may make them: any object, interface
// and method, with arguments of any type and value, on nodes anywhere on the
// screen. Every call must be answered without a fault; the answers are made
// and dropped, as the connection is never opened. The same bytes also go to
// the address filter and the listener table.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "backend/atspi/AccessibleObjects.h"
#include "backend/atspi/BusAddress.h"
#include "backend/atspi/EventListeners.h"

namespace {

class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool Empty() const { return at_ >= size_; }
  std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  std::int32_t Int() {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value = value << 8 | Byte();
    return static_cast<std::int32_t>(value);
  }
  std::string Text() {
    const std::size_t length = Byte();
    std::string text;
    while (text.size() < length && !Empty()) text += static_cast<char>(Byte());
    return text;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

// A window with a label and a button, wherever the input puts them.
class Nodes final : public backend::AccessibleModel {
 public:
  backend::AccessibleNode frame, button, label;  // nodes 0, 1 and 2, as the clock numbers them
  std::string ApplicationName() override { return "clock"; }
  bool Describe(backend::WindowId window, backend::AccessibleId id, backend::AccessibleNode& node) override {
    if (window != 1 || id > 2) return false;
    node = id == 0 ? frame : id == 1 ? button : label;
    return true;
  }
};

class Host final : public atspi::BridgeHost {
 public:
  Nodes nodes;
  backend::WakeSourceId AddWakeSource(int, short, std::function<void()>) override { return 0; }
  void RemoveWakeSource(backend::WakeSourceId) override {}
  backend::AccessibleModel* Model() override { return &nodes; }
  std::vector<backend::WindowId> ShownWindows() override { return {1}; }
  void Request(const backend::Event&) override {}
};

backend::Rect Place(Input& in) { return {in.Int(), in.Int(), in.Int(), in.Int()}; }

constexpr std::array<const char*, 7> kPaths{
    atspi::kRootPath, "/org/a11y/atspi/accessible/1_0", "/org/a11y/atspi/accessible/1_1",
    "/org/a11y/atspi/accessible/1_2", atspi::kCachePath, "/org/a11y/atspi/accessible/1_9", "/"};
constexpr std::array<const char*, 7> kInterfaces{
    "org.a11y.atspi.Accessible", "org.a11y.atspi.Application", "org.a11y.atspi.Component",
    "org.a11y.atspi.Action",     "org.a11y.atspi.Text",        "org.freedesktop.DBus.Properties",
    "org.a11y.atspi.Cache"};
constexpr std::array<const char*, 31> kMembers{
    "GetChildAtIndex", "GetChildren", "GetIndexInParent", "GetRelationSet", "GetRole", "GetRoleName",
    "GetState", "GetAttributes", "GetApplication", "GetInterfaces", "GetLocale", "GetApplicationBusAddress",
    "GetExtents", "GetPosition", "GetSize", "Contains", "GetAccessibleAtPoint", "GetLayer", "GrabFocus",
    "GetActions", "GetName", "GetKeyBinding", "DoAction", "GetText", "GetStringAtOffset", "GetTextAtOffset",
    "GetCharacterAtOffset", "Get", "GetAll", "Set", "GetItems"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const atspi::DBusLibrary* d = atspi::LoadDBusLibrary();
  if (!d) return 0;
  (void)atspi::LocalSocketAddress(std::string_view(reinterpret_cast<const char*>(data), size));
  Input in(data, size);
  Host host;
  Nodes& model = host.nodes;
  model.frame = {.role = backend::AccessibleRole::Frame, .name = in.Text(), .extents = Place(in),
                 .children = {1, 2}};
  model.label = {.role = backend::AccessibleRole::Label, .text = in.Text(), .extents = Place(in)};
  model.button = {.role = backend::AccessibleRole::PushButton, .states = in.Byte(), .extents = Place(in),
                  .actions = 1, .keyBinding = in.Text()};
  atspi::BusConnection bus(*d, host);
  atspi::AccessibleObjects objects(bus, host);
  atspi::EventListeners listeners;
  while (!in.Empty()) {
    DBusMessage* call = d->message_new_method_call(":1.1", kPaths[in.Byte() % kPaths.size()],
                                                   kInterfaces[in.Byte() % kInterfaces.size()],
                                                   kMembers[in.Byte() % kMembers.size()]);
    dbus_message_set_serial(call, 1);  // as every message that came over a bus has one
    atspi::Writer out(*d, call);
    for (int arguments = in.Byte() % 5; arguments > 0; --arguments) {
      switch (in.Byte() % 5) {
        case 0: out.Int32(in.Int()); break;
        case 1: out.UInt32(static_cast<std::uint32_t>(in.Int())); break;
        case 2: out.String(in.Text()); break;
        case 3: out.Boolean(in.Byte() & 1); break;
        default: {
          atspi::Writer variant = out.Open(DBUS_TYPE_VARIANT, "i");
          variant.Int32(in.Int());
          out.Close(variant);
        }
      }
    }
    objects.Handle(call);
    d->message_unref(call);
    // The registry's signals, as the bridge takes them.
    const std::string listener = in.Text(), event = in.Text();
    if (in.Byte() & 1) {
      listeners.Add(listener, event);
    } else {
      listeners.Remove(listener, event);
    }
    (void)listeners.Wanted(event);
  }
  return 0;
}
