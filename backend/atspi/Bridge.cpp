#include "backend/atspi/Bridge.h"

#include <cstdlib>
#include <string_view>

#include "backend/atspi/ObjectPaths.h"

namespace atspi {

namespace {
constexpr const char* kRegistry = "org.a11y.atspi.Registry";
constexpr const char* kRegistryPath = "/org/a11y/atspi/registry";
constexpr const char* kObjectEvents = "org.a11y.atspi.Event.Object";
constexpr const char* kWindowEvents = "org.a11y.atspi.Event.Window";

std::optional<std::string> Environment(const char* name) {
  const char* value = std::getenv(name);
  if (!value || !*value) return std::nullopt;
  return std::string(value);
}

}  // namespace

Bridge::~Bridge() = default;

void Bridge::Start(const RootProperty& rootProperty) {
  if (Environment("NO_AT_BRIDGE") == "1") return;
  if (const auto address = Environment("AT_SPI_BUS_ADDRESS")) {
    Activate(*address);
  } else if (const auto session = Environment("DBUS_SESSION_BUS_ADDRESS");
             // An autolaunch address would make libdbus start a bus for nobody.
             session && session->find("autolaunch:") == std::string::npos) {
    d_ = LoadDBusLibrary();
    if (!d_) return;
    status_ = std::make_unique<StatusWatch>(
        *d_, host_, [this](const std::string& found) { Activate(found); }, [this] { Deactivate(); });
    if (!status_->Start(*session)) status_.reset();
  } else if (const auto property = rootProperty()) {
    Activate(*property);
  }
}

void Bridge::Activate(const std::string& address) {
  if (bus_) return;
  d_ = LoadDBusLibrary();
  if (!d_) return;
  bus_ = std::make_unique<BusConnection>(*d_, host_);
  objects_ = std::make_unique<AccessibleObjects>(*bus_, host_);
  if (!bus_->Open(
          address, [this](DBusMessage* message) { OnMessage(message); }, [this] { Register(); })) {
    objects_.reset();
    bus_.reset();
  }
}

void Bridge::Deactivate() {
  // Called from the session bus's dispatch, never from this connection's own.
  embedded_ = false;
  listeners_ = {};
  objects_.reset();
  bus_.reset();
}

void Bridge::Register() {
  const std::string registrySignals =
      std::string("type='signal',interface='") + kRegistry + "',path='" + kRegistryPath + "',member=";
  bus_->AddMatch(registrySignals + "'EventListenerRegistered'");
  bus_->AddMatch(registrySignals + "'EventListenerDeregistered'");
  DBusMessage* embed = d_->message_new_method_call(kRegistry, kRootPath, "org.a11y.atspi.Socket", "Embed");
  Writer(*d_, embed).Reference(bus_->Name(), kRootPath);
  bus_->Send(embed, [this](DBusMessage* reply) {
    if (d_->message_get_type(reply) != DBUS_MESSAGE_TYPE_METHOD_RETURN) return;
    Reader in(*d_, reply);
    if (auto desktop = in.Enter()) {
      const std::string name = desktop->String().value_or("");
      objects_->SetDesktop(name, desktop->String().value_or(kNullPath));
    }
    embedded_ = true;
    DBusMessage* ask =
        d_->message_new_method_call(kRegistry, kRegistryPath, kRegistry, "GetRegisteredEvents");
    bus_->Send(ask, [this](DBusMessage* events) {
      if (d_->message_get_type(events) != DBUS_MESSAGE_TYPE_METHOD_RETURN) return;
      Reader all(*d_, events);
      auto list = all.Enter();
      while (list) {
        auto entry = list->Enter();
        if (!entry) break;
        const std::string listener = entry->String().value_or("");
        listeners_.Add(listener, entry->String().value_or(""));
      }
      AnnounceState();
    });
  });
}

void Bridge::AnnounceState() {
  // A screen reader follows the focus by its events alone, so the state the
  // program already had when it joined is told as if it had just come.
  std::vector<backend::AccessibleId> pending;
  for (const backend::WindowId window : host_.ShownWindows()) {
    if (!objects_->Describe({.window = window}, node_) || !(node_.states & backend::kAccessibleActive)) continue;
    pending = node_.children;
    Changed(window, backend::kWindowNode, backend::AccessibleChange::Active);
    while (!pending.empty()) {
      const backend::AccessibleId id = pending.back();
      pending.pop_back();
      if (!objects_->Describe({.window = window, .node = id}, node_)) continue;
      pending.insert(pending.end(), node_.children.begin(), node_.children.end());
      if (node_.states & backend::kAccessibleFocused) Changed(window, id, backend::AccessibleChange::Focus);
    }
  }
}

void Bridge::OnMessage(DBusMessage* message) {
  const int type = d_->message_get_type(message);
  if (type == DBUS_MESSAGE_TYPE_METHOD_CALL) {
    objects_->Handle(message);
  } else if (type == DBUS_MESSAGE_TYPE_SIGNAL && OrEmpty(d_->message_get_interface(message)) == kRegistry) {
    OnRegistrySignal(message);
  }
}

void Bridge::OnRegistrySignal(DBusMessage* message) {
  const std::string_view member = OrEmpty(d_->message_get_member(message));
  Reader in(*d_, message);
  const std::string listener = in.String().value_or("");
  const std::string event = in.String().value_or("");
  if (member == "EventListenerRegistered") {
    listeners_.Add(listener, event);
  } else if (member == "EventListenerDeregistered") {
    listeners_.Remove(listener, event);
  }
}

void Bridge::Changed(backend::WindowId window, backend::AccessibleId node, backend::AccessibleChange change) {
  // The common case, every second: nobody to tell.
  if (!embedded_ || listeners_.Empty()) return;
  if (!objects_->Describe({.window = window, .node = node}, node_)) return;
  const std::string path = PathOf(window, node);
  const unsigned states = node_.states;
  const auto noValue = [](Writer& value) { value.Int32(0); };
  using backend::AccessibleChange;
  switch (change) {
    case AccessibleChange::Name:
      Emit(path, kObjectEvents, "PropertyChange", "object:property-change:accessible-name", "accessible-name",
           0, "s", [this](Writer& value) { value.String(node_.name); });
      break;
    case AccessibleChange::Focus:
      Emit(path, kObjectEvents, "StateChanged", "object:state-changed:focused", "focused",
           (states & backend::kAccessibleFocused) ? 1 : 0, "i", noValue);
      break;
    case AccessibleChange::Active: {
      const bool active = states & backend::kAccessibleActive;
      Emit(path, kObjectEvents, "StateChanged", "object:state-changed:active", "active", active ? 1 : 0, "i",
           noValue);
      Emit(path, kWindowEvents, active ? "Activate" : "Deactivate",
           active ? "window:activate" : "window:deactivate", "", 0, "s",
           [this](Writer& value) { value.String(node_.name); });
      break;
    }
    case AccessibleChange::Enabled: {
      const int enabled = (states & backend::kAccessibleEnabled) ? 1 : 0;
      Emit(path, kObjectEvents, "StateChanged", "object:state-changed:enabled", "enabled", enabled, "i",
           noValue);
      Emit(path, kObjectEvents, "StateChanged", "object:state-changed:sensitive", "sensitive", enabled, "i",
           noValue);
      break;
    }
    case AccessibleChange::Shown:
      Emit(path, kObjectEvents, "StateChanged", "object:state-changed:showing", "showing",
           (states & backend::kAccessibleShowing) ? 1 : 0, "i", noValue);
      break;
    case AccessibleChange::Bounds:
      Emit(path, kObjectEvents, "BoundsChanged", "object:bounds-changed", "", 0, "(iiii)",
           [this](Writer& value) {
             Writer box = value.Open(DBUS_TYPE_STRUCT, nullptr);
             for (int number : {node_.extents.x, node_.extents.y, node_.extents.width, node_.extents.height})
               box.Int32(number);
             value.Close(box);
           });
      break;
  }
}

void Bridge::Emit(const std::string& path, const char* interface, const char* member, const char* event,
                  const char* detail, int detail1, const char* signature,
                  const std::function<void(Writer&)>& value) {
  if (!listeners_.Wanted(event)) return;
  DBusMessage* signal = d_->message_new_signal(path.c_str(), interface, member);
  if (!signal) return;
  Writer out(*d_, signal);
  out.String(detail);
  out.Int32(detail1);
  out.Int32(0);
  Writer variant = out.Open(DBUS_TYPE_VARIANT, signature);
  value(variant);
  out.Close(variant);
  Writer properties = out.Open(DBUS_TYPE_ARRAY, "{sv}");
  out.Close(properties);
  bus_->Send(signal);
}

}  // namespace atspi
