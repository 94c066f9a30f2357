#include "backend/atspi/AccessibleObjects.h"

#include <algorithm>

#include "backend/atspi/NodeFacts.h"

namespace atspi {

namespace {
constexpr std::string_view kAccessible = "org.a11y.atspi.Accessible";
constexpr std::string_view kApplication = "org.a11y.atspi.Application";
constexpr std::string_view kComponent = "org.a11y.atspi.Component";
constexpr std::string_view kAction = "org.a11y.atspi.Action";
constexpr std::string_view kText = "org.a11y.atspi.Text";
constexpr std::string_view kProperties = "org.freedesktop.DBus.Properties";
constexpr std::uint32_t kRoleApplication = 75;

}  // namespace

bool AccessibleObjects::Describe(const ObjectRef& object, backend::AccessibleNode& node) {
  // The program withdraws its model as it ends: from then on nothing is there.
  backend::AccessibleModel* model = host_.Model();
  if (!model) return false;
  return object.root || model->Describe(object.window, object.node, node);
}

void AccessibleObjects::Handle(DBusMessage* call) {
  const std::string_view path = OrEmpty(d_.message_get_path(call));
  const std::string_view interface = OrEmpty(d_.message_get_interface(call));
  const std::string_view member = OrEmpty(d_.message_get_member(call));
  bool answered = false;
  if (path == kCachePath && member == "GetItems") {
    // Nothing is cached in advance: clients ask for each object when they need it.
    DBusMessage* reply = d_.message_new_method_return(call);
    Writer out(d_, reply);
    Writer items = out.Open(DBUS_TYPE_ARRAY, "((so)(so)iiassusau)");
    out.Close(items);
    bus_.Send(reply);
    return;
  }
  backend::AccessibleNode node;
  if (const auto object = ObjectAt(path); object && Describe(*object, node)) {
    answered = Answer(call, *object, node, interface, member);
  }
  if (!answered && !d_.message_get_no_reply(call)) {
    bus_.Send(d_.message_new_error(call, DBUS_ERROR_UNKNOWN_METHOD, "No such object or method"));
  }
}

bool AccessibleObjects::Answer(DBusMessage* call, const ObjectRef& object,
                               const backend::AccessibleNode& node, std::string_view interface,
                               std::string_view member) {
  if (!interface.empty() && interface != kProperties && !HasInterface(object, node, interface)) return false;
  DBusMessage* reply = d_.message_new_method_return(call);
  Reader in(d_, call);
  Writer out(d_, reply);
  bool answered = false;
  if (interface == kProperties) {
    answered = AnswerProperties(object, node, member, in, out);
  } else if (interface == kAccessible || interface.empty()) {
    answered = AnswerAccessible(object, node, member, in, out);
  } else if (interface == kApplication) {
    answered = AnswerApplication(member, out);
  } else if (interface == kComponent) {
    answered = AnswerComponent(object, node, member, in, out);
  } else if (interface == kAction) {
    answered = AnswerAction(object, node, member, in, out);
  } else if (interface == kText) {
    answered = AnswerText(object, node, member, in, out);
  }
  if (answered && !d_.message_get_no_reply(call)) {
    bus_.Send(reply);
  } else {
    d_.message_unref(reply);
  }
  return answered;
}

bool AccessibleObjects::HasInterface(const ObjectRef& object, const backend::AccessibleNode& node,
                                     std::string_view interface) const {
  if (interface == kAccessible) return true;
  if (object.root) return interface == kApplication;
  if (interface == kComponent) return true;
  if (interface == kAction) return !node.actions.empty();
  if (interface == kText) return node.hasText;
  return false;
}

void AccessibleObjects::WriteRef(Writer& out, const ObjectRef& object) {
  if (object.root) {
    out.Reference(bus_.Name(), kRootPath);
  } else {
    WriteNodeRef(out, object.window, object.node);
  }
}

void AccessibleObjects::WriteNodeRef(Writer& out, backend::WindowId window, backend::AccessibleId node) {
  out.Reference(bus_.Name(), PathOf(window, node));
}

ObjectRef AccessibleObjects::ParentOf(const ObjectRef& object, const backend::AccessibleNode& node) const {
  if (object.node == backend::kWindowNode) return {.root = true};
  return {.window = object.window, .node = node.parent};
}

int AccessibleObjects::IndexInParent(const ObjectRef& object, const backend::AccessibleNode& node) {
  if (object.root) return -1;
  if (object.node == backend::kWindowNode) {
    const std::vector<backend::WindowId> windows = host_.ShownWindows();
    const auto found = std::ranges::find(windows, object.window);
    return found == windows.end() ? -1 : static_cast<int>(found - windows.begin());
  }
  if (!Describe(ParentOf(object, node), scratch_)) return -1;
  const auto found = std::ranges::find(scratch_.children, object.node);
  return found == scratch_.children.end() ? -1 : static_cast<int>(found - scratch_.children.begin());
}

bool AccessibleObjects::AnswerAccessible(const ObjectRef& object, const backend::AccessibleNode& node,
                                         std::string_view member, Reader& in, Writer& out) {
  const std::vector<backend::WindowId> windows =
      object.root ? host_.ShownWindows() : std::vector<backend::WindowId>{};
  const std::size_t count = object.root ? windows.size() : node.children.size();
  if (member == "GetChildAtIndex") {
    const std::int32_t index = in.Int32().value_or(-1);
    if (index < 0 || static_cast<std::size_t>(index) >= count) {
      out.Reference(bus_.Name(), kNullPath);
    } else if (object.root) {
      WriteNodeRef(out, windows[index], backend::kWindowNode);
    } else {
      WriteNodeRef(out, object.window, node.children[index]);
    }
  } else if (member == "GetChildren") {
    Writer children = out.Open(DBUS_TYPE_ARRAY, "(so)");
    for (std::size_t i = 0; i < count; ++i) {
      if (object.root) {
        WriteNodeRef(children, windows[i], backend::kWindowNode);
      } else {
        WriteNodeRef(children, object.window, node.children[i]);
      }
    }
    out.Close(children);
  } else if (member == "GetIndexInParent") {
    out.Int32(IndexInParent(object, node));
  } else if (member == "GetRelationSet") {
    Writer relations = out.Open(DBUS_TYPE_ARRAY, "(ua(so))");
    out.Close(relations);
  } else if (member == "GetRole") {
    out.UInt32(object.root ? kRoleApplication : RoleNumber(node.role));
  } else if (member == "GetRoleName" || member == "GetLocalizedRoleName") {
    out.String(object.root ? "application" : RoleName(node.role));
  } else if (member == "GetState") {
    const std::uint64_t states = object.root ? 0 : StateBits(node);
    Writer words = out.Open(DBUS_TYPE_ARRAY, "u");
    words.UInt32(static_cast<std::uint32_t>(states));
    words.UInt32(static_cast<std::uint32_t>(states >> 32));
    out.Close(words);
  } else if (member == "GetAttributes") {
    Writer attributes = out.Open(DBUS_TYPE_ARRAY, "{ss}");
    out.Close(attributes);
  } else if (member == "GetApplication") {
    out.Reference(bus_.Name(), kRootPath);
  } else if (member == "GetInterfaces") {
    Writer names = out.Open(DBUS_TYPE_ARRAY, "s");
    for (std::string_view name : {kAccessible, kApplication, kComponent, kAction, kText}) {
      if (HasInterface(object, node, name)) names.String(name);
    }
    out.Close(names);
  } else {
    return false;
  }
  return true;
}

bool AccessibleObjects::AnswerApplication(std::string_view member, Writer& out) {
  // Calls stay on the bus, where the registry and every client see them.
  if (member != "GetLocale" && member != "GetApplicationBusAddress") return false;
  out.String("");
  return true;
}

bool AccessibleObjects::AnswerProperties(const ObjectRef& object, const backend::AccessibleNode& node,
                                         std::string_view member, Reader& in, Writer& out) {
  const std::string interface = in.String().value_or("");
  if (member == "Get") {
    const std::string name = in.String().value_or("");
    return HasInterface(object, node, interface) && Property(object, node, interface, name, out);
  }
  if (member == "GetAll") {
    if (!HasInterface(object, node, interface)) return false;
    Writer all = out.Open(DBUS_TYPE_ARRAY, "{sv}");
    for (std::string_view name : PropertyNames(interface)) {
      Writer entry = all.Open(DBUS_TYPE_DICT_ENTRY, nullptr);
      entry.String(name);
      Property(object, node, interface, name, entry);
      all.Close(entry);
    }
    out.Close(all);
    return true;
  }
  if (member == "Set") {
    // The registry numbers the applications it embeds.
    if (interface != kApplication || in.String().value_or("") != "Id") return false;
    if (auto value = in.Enter()) applicationId_ = value->Int32().value_or(applicationId_);
    return true;
  }
  return false;
}

}  // namespace atspi
