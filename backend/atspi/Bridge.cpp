/*
 * Finds the accessibility bus, joins it, and turns changes in the library's model into AT-SPI
 * signals. Start picks the source of the address, directly or through the status watch, and
 * Activate opens the connection. Once the bus has named us, Register adds the match rules and
 * Embed makes the registry known; its reply sets embedded_, which gates Changed and OfferKey. The
 * list of listeners is fetched after that, and only then is the present state announced.
 * Deactivate undoes all of it, so that a later Activate starts from nothing.
 */
#include "backend/atspi/Bridge.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "backend/atspi/BusAddress.h"
#include "backend/atspi/ObjectPaths.h"

namespace atspi {

namespace {
constexpr const char* kRegistry = "org.a11y.atspi.Registry";
constexpr const char* kRegistryPath = "/org/a11y/atspi/registry";
constexpr const char* kObjectEvents = "org.a11y.atspi.Event.Object";
constexpr const char* kWindowEvents = "org.a11y.atspi.Event.Window";

// A variable that is set but empty counts as unset, so an empty AT_SPI_BUS_ADDRESS lets Start go
// on to the session bus.
std::optional<std::string> Environment(const char* name) {
  const char* value = std::getenv(name);
  if (!value || !*value) return std::nullopt;
  return std::string(value);
}

}  // namespace

// Members go in reverse order of declaration: objects_ before bus_, to which it holds a reference,
// and status_ after both.
Bridge::~Bridge() = default;

// The first source that applies decides. An AT_SPI_BUS_ADDRESS that Activate turns down does not
// lead on to the next source, while a session address that is no local socket does lead on to the
// root property.
void Bridge::Start(const RootProperty& rootProperty) {
  if (Environment("NO_AT_BRIDGE") == "1") return;
  if (const auto address = Environment("AT_SPI_BUS_ADDRESS")) {
    Activate(*address);
  } else if (const auto session = Environment("DBUS_SESSION_BUS_ADDRESS");
             // Only a local socket: an autolaunch address would make libdbus start a bus for nobody.
             session && LocalSocketAddress(*session)) {
    d_ = LoadDBusLibrary();
    if (!d_) return;
    status_ = std::make_unique<StatusWatch>(
        *d_, host_, [this](const std::string& found) { Activate(found); }, [this] { Deactivate(); });
    // A watch that does not start is dropped again, which leaves status_ null for the test in
    // Closed.
    if (!status_->Start(*session, [this](const char* failure) {
          if (failure) Off(failure);
        }))
      status_.reset();
  } else if (const auto property = rootProperty()) {
    Activate(*property);
  }
}

void Bridge::Activate(const std::string& address) {
  // While a connection exists, even one still connecting, a further address is ignored; Deactivate
  // has to make room first.
  if (bus_) return;
  d_ = LoadDBusLibrary();
  if (!d_) return;
  bus_ = std::make_unique<BusConnection>(*d_, host_);
  objects_ = std::make_unique<AccessibleObjects>(*bus_, host_);
  // True means only that connecting has begun. Register runs later from the loop, once the bus has
  // given us a name, and a failure on the way there arrives through Closed.
  if (!bus_->Open(
          address, [this](DBusMessage* message) { OnMessage(message); }, [this] { Register(); },
          [this](const char* failure) { Closed(failure); })) {
    objects_.reset();
    bus_.reset();
    Off("the accessibility bus's address is not a local socket (unix:path= or unix:abstract=)");
  }
}

bool Bridge::OfferKey(const KeyStroke& key, KeyOffers::Done done) {
  // The order of the tests matters: `done` is handed on only when both hold, so on an early false
  // the caller still has it to itself.
  return embedded_ && bus_ && keys_.Offer(*bus_, key, std::move(done));
}

// The keys are released first, while the connection they were offered on still exists, and
// objects_ goes before the bus_ it refers to. toldOff_ stays as it is, so a bridge that comes and
// goes does not repeat its message.
void Bridge::Deactivate() {
  keys_.Release();
  embedded_ = false;
  registry_.clear();
  listeners_.Clear();
  objects_.reset();
  bus_.reset();  // last: the connection that tells us may go with it
}

// Runs as the last step of BusConnection::Close, which is why Deactivate may destroy that
// connection from in here. A null failure means the bus had accepted us and then went; anything
// else is told on stderr and never counts as having worked.
void Bridge::Closed(const char* failure) {
  if (failure) Off(failure);
  // A bus that worked for a while and then closed on us (it went, or a peer
  // made it drop us) is asked for again at once; one that fails at once
  // waits for the status to change, so that it cannot keep the clock busy.
  const bool worked = !failure && BusConnection::Clock::now() - joined_ > BusConnection::kOpenTimeout;
  if (status_) status_->Rearm(worked);
  Deactivate();
}

void Bridge::Off(const char* why) {
  if (toldOff_) return;
  toldOff_ = true;
  std::fprintf(stderr, "clock: the bridge to assistive technologies is off: %s\n", why);
}

// Runs each time a bus has named us. The rules go out before Embed because the bus handles one
// client's messages in order. A listener that registers before the Embed reply is ignored as a
// signal, as registry_ is still empty, but is in the list asked for afterwards; a later one is
// heard by its signal.
void Bridge::Register() {
  joined_ = BusConnection::Clock::now();
  const std::string registrySignals = std::string("type='signal',sender='") + kRegistry + "',interface='" +
                                      kRegistry + "',path='" + kRegistryPath + "',member=";
  bus_->AddMatch(registrySignals + "'EventListenerRegistered'");
  bus_->AddMatch(registrySignals + "'EventListenerDeregistered'");
  // Listeners that leave the bus, and a registry that comes anew.
  const std::string ownerChanges = std::string("type='signal',sender='") + DBUS_SERVICE_DBUS +
                                   "',interface='" + DBUS_INTERFACE_DBUS + "',member='NameOwnerChanged',";
  // The arguments are name, old owner and new owner, so an empty arg2 is a name that left:
  // (":1.5", ":1.5", "") passes this rule and drops a listener. The second rule is needed for
  // ("org.a11y.atspi.Registry", "", ":1.7"), a registry that arrives, whose arg2 is not empty.
  bus_->AddMatch(ownerChanges + "arg2=''");
  bus_->AddMatch(ownerChanges + "arg0='" + kRegistry + "'");
  Embed();
}

// Gives the registry a reference to our root and gets the desktop's reference back. On an error, a
// timeout or a closed bus nothing is set and the bridge stays inactive until the registry's name
// changes owner. Used again for each new registry.
void Bridge::Embed() {
  DBusMessage* embed = d_->message_new_method_call(kRegistry, kRootPath, "org.a11y.atspi.Socket", "Embed");
  Writer(*d_, embed).Reference(bus_->Name(), kRootPath);
  bus_->Send(embed, [this](DBusMessage* reply) {
    if (!bus_->IsReturn(reply)) return;
    Reader in(*d_, reply);
    if (auto desktop = in.Enter()) {
      // Read in a statement of its own: each String() moves the reader on, and the order in which
      // two arguments of one call are evaluated is not fixed.
      const std::string name = desktop->String().value_or("");
      objects_->SetDesktop(name, desktop->String().value_or(kNullPath));
    }
    // Who answered is the registry: its signals are the only ones taken.
    registry_ = OrEmpty(d_->message_get_sender(reply));
    // From here keys are offered, but Changed still sends nothing until listeners_ has an entry.
    embedded_ = true;
    DBusMessage* ask =
        d_->message_new_method_call(kRegistry, kRegistryPath, kRegistry, "GetRegisteredEvents");
    bus_->Send(ask, [this](DBusMessage* events) {
      if (!bus_->IsReturn(events)) return;
      Reader all(*d_, events);
      // The reply is an array of (listener, event) structs. Entering past the last one gives
      // nothing, which ends the loop.
      auto list = all.Enter();
      while (list) {
        auto entry = list->Enter();
        if (!entry) break;
        const auto listener = entry->String();
        const auto event = entry->String();
        if (listener && event) listeners_.Add(*listener, *event);
      }
      // Only now, with the listeners known; earlier, Changed would find nobody and the state would
      // be lost.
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
    // Copied before Changed is called, because Changed describes into the same node_ and
    // overwrites it. The walk below takes the children and states out first for the same reason.
    pending = node_.children;
    Changed(window, backend::kWindowNode, backend::AccessibleChange::Active);
    while (!pending.empty()) {
      // Taken from the back, so the walk goes depth first and last child first: with children 2
      // and 3, node 3 and everything under it come before 2. A node that is gone by now is skipped
      // with its subtree.
      const backend::AccessibleId id = pending.back();
      pending.pop_back();
      if (!objects_->Describe({.window = window, .node = id}, node_)) continue;
      pending.insert(pending.end(), node_.children.begin(), node_.children.end());
      if (node_.states & backend::kAccessibleFocused) Changed(window, id, backend::AccessibleChange::Focus);
    }
  }
}

// Replies do not get here, as BusConnection's filter hands them to whoever sent the call. Calls
// are answered whoever makes them; signals have to pass the checks on their sender.
void Bridge::OnMessage(DBusMessage* message) {
  const int type = d_->message_get_type(message);
  if (type == DBUS_MESSAGE_TYPE_METHOD_CALL) {
    objects_->Handle(message);
    return;
  }
  if (type != DBUS_MESSAGE_TYPE_SIGNAL) return;
  // Anyone may send a signal straight to us: only the registry and the bus itself are heard.
  const std::string_view sender = OrEmpty(d_->message_get_sender(message));
  const std::string_view interface = OrEmpty(d_->message_get_interface(message));
  // The test for an empty registry_ keeps a message without a sender from matching while no
  // registry has embedded us. The signature is checked so that the two strings read later are
  // there.
  if (interface == kRegistry && !registry_.empty() && sender == registry_ &&
      OrEmpty(d_->message_get_path(message)) == kRegistryPath &&
      // (listener, event), and in newer registries the event's properties
      (d_->message_has_signature(message, "ss") || d_->message_has_signature(message, "ssas"))) {
    OnRegistrySignal(message);
  } else if (interface == DBUS_INTERFACE_DBUS && sender == DBUS_SERVICE_DBUS &&
             OrEmpty(d_->message_get_member(message)) == "NameOwnerChanged" &&
             d_->message_has_signature(message, "sss")) {
    OnNameOwnerChanged(message);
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

void Bridge::OnNameOwnerChanged(DBusMessage* message) {
  Reader in(*d_, message);
  const std::string name = in.String().value_or("");
  // The old owner is read only to get past it to the new one.
  in.String();
  const std::string newOwner = in.String().value_or("");
  if (name == kRegistry) {
    // A registry that comes anew knows nothing of us, and the listeners were the old one's.
    embedded_ = false;
    registry_.clear();
    listeners_.Clear();
    // With no new owner the bridge stays inactive, and the same signal with an owner brings it
    // back here to embed again.
    if (!newOwner.empty()) Embed();
  } else if (newOwner.empty()) {
    listeners_.RemoveAll(name);
  }
}

// The event carries the node's state as the model gives it now, not as it was when the change was
// reported; a node that is gone sends nothing. node_ is filled here and read again by the value
// writers, which Emit runs before it returns.
void Bridge::Changed(backend::WindowId window, backend::AccessibleId node, backend::AccessibleChange change) {
  // The common case, every second: nobody to tell.
  if (!embedded_ || listeners_.Empty()) return;
  if (!objects_->Describe({.window = window, .node = node}, node_)) return;
  const std::string path = PathOf(window, node);
  const unsigned states = node_.states;
  // The signal's layout demands a value even where detail1 says it all, so these events carry an
  // int 0, matching their signature "i".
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
      // One change, two events, each with its own listeners: the state as detail1, then the window
      // event, whose member tells the direction and whose value is the window's name.
      Emit(path, kObjectEvents, "StateChanged", "object:state-changed:active", "active", active ? 1 : 0, "i",
           noValue);
      Emit(path, kWindowEvents, active ? "Activate" : "Deactivate",
           active ? "window:activate" : "window:deactivate", "", 0, "s",
           [this](Writer& value) { value.String(node_.name); });
      break;
    }
    case AccessibleChange::Enabled: {
      const int enabled = (states & backend::kAccessibleEnabled) ? 1 : 0;
      // The model has one flag for what AT-SPI tells as two states, so both events come from the
      // same bit.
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

// `event` is only matched against what listeners asked for; interface and member are what goes on
// the wire. The body is detail, detail1, an unused 0, a variant and a property map. A focus gained
// is "focused", 1, 0, int 0 and an empty map. `value` must write exactly what `signature` says.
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
  // Opened and closed with nothing in it, because an empty map still has to be in the body for its
  // signature to be right.
  Writer properties = out.Open(DBUS_TYPE_ARRAY, "{sv}");
  out.Close(properties);
  // Send takes the message over, and may drop it when too much already waits to go out.
  bus_->Send(signal);
}

}  // namespace atspi
