// The interfaces beyond Accessible: properties, Component (where a node is)
// and Action (what it can be asked to do).
#include <algorithm>

#include "backend/atspi/AccessibleObjects.h"
#include "backend/atspi/NodeFacts.h"

namespace atspi {

namespace {
// AT-SPI's own numbers for its component layers, which GetLayer sends as they are.
constexpr std::uint32_t kLayerWidget = 3;
constexpr std::uint32_t kLayerWindow = 7;

// An action as GTK names it, which is what AT-SPI clients know.
std::string_view ActionName(backend::AccessibleAction action) {
  switch (action) {
    case backend::AccessibleAction::Press:
      break;
  }
  // An action without a case of its own would be called "click" as well.
  return "click";
}

// The key that presses the node, as AT-SPI writes it.
std::string KeyBinding(const backend::AccessibleNode& node) {
  // A node with the key "S" gives "<Alt>S"; one without a key gives an empty string, not a bare
  // modifier.
  return node.keyBinding.empty() ? std::string() : "<Alt>" + node.keyBinding;
}
}  // namespace

// Answers false, with nothing written, for a name the interface does not have; otherwise writes
// exactly one variant. Because PropertyNames has filtered the name first, the last branch below
// can answer for the remaining string properties.
bool AccessibleObjects::Property(const ObjectRef& object, const backend::AccessibleNode& node,
                                 std::string_view interface, std::string_view name, Writer& out) {
  const auto names = PropertyNames(interface);
  if (std::ranges::find(names, name) == names.end()) return false;
  const bool text = name == "Name" || name == "Description" || name == "Locale" || name == "AccessibleId" ||
                    name == "ToolkitName" || name == "Version" || name == "AtspiVersion";
  // A variant's type is fixed when it is opened, before its value is written, so it is chosen from
  // the name here. Each branch below must write that same type: a new string property has to join
  // the list above, or it would be opened as "i".
  Writer value = out.Open(DBUS_TYPE_VARIANT, name == "Parent" ? "(so)" : text ? "s" : "i");
  if (name == "Name") {
    // Describe found the model, or the call would not have come this far.
    value.String(object.root ? host_.Model()->ApplicationName() : node.name);
  } else if (name == "Parent") {
    if (object.root) {
      value.Reference(desktopName_, desktopPath_);
    } else {
      WriteRef(value, ParentOf(object, node));
    }
  } else if (name == "ChildCount") {
    // The application's children are its shown windows, which the host knows, not the node.
    value.Int32(static_cast<std::int32_t>(object.root ? host_.ShownWindows().size() : node.children.size()));
  } else if (name == "ToolkitName") {
    value.String("clock");
  } else if (name == "Version") {
    value.String("1");
  } else if (name == "AtspiVersion") {
    value.String("2.1");
  } else if (name == "Id") {
    value.Int32(applicationId_);
  } else if (name == "NActions") {
    value.Int32(static_cast<std::int32_t>(node.actions.size()));
  } else if (name == "CharacterCount") {
    value.Int32(CharacterCount(ValidUtf8(node.text)));
  } else if (name == "CaretOffset") {
    value.Int32(0);
  } else {
    value.String("");  // Description, Locale, AccessibleId
  }
  // libdbus wants an open container closed before its parent is written to again.
  out.Close(value);
  return true;
}

// Turns a point from the call into screen coordinates. It takes x, y and the coordinate type from
// the message, in that order, so the caller must not have read them. With a node at screen x 500
// in a window at 400, a window-relative x of 120 gives 120 - 100 + 500 = 520. The sums are in 64
// bits, since x may be near either end of the int range.
std::pair<std::int64_t, std::int64_t> AccessibleObjects::ScreenPoint(const ObjectRef& object,
                                                                     const backend::AccessibleNode& node,
                                                                     Reader& in) {
  const std::int32_t x = in.Int32().value_or(0), y = in.Int32().value_or(0);
  const backend::Rect own = Extents(object, node, in.UInt32().value_or(0));
  return {std::int64_t{x} - own.x + node.extents.x, std::int64_t{y} - own.y + node.extents.y};
}

// The node's rectangle relative to the origin `coordType` names: 0 is the screen, 1 the window,
// anything else the parent. A node at screen x 500 in a window at 400 is at 100 for type 1. It
// overwrites scratch_, and callers read `node` again afterwards, so `node` must not be scratch_
// itself.
backend::Rect AccessibleObjects::Extents(const ObjectRef& object, const backend::AccessibleNode& node,
                                         std::uint32_t coordType) {
  backend::Rect rect = node.extents;
  // The window's node is the origin of its own coordinates, so any type but the screen puts it at
  // 0, 0. Its size is kept.
  if (coordType == 0 || object.node == backend::kWindowNode) {
    if (coordType != 0) rect.x = rect.y = 0;
    return rect;
  }
  const ObjectRef origin = coordType == 1 ? ObjectRef{.window = object.window} : ParentOf(object, node);
  // When the origin cannot be described, the rectangle stays in screen coordinates.
  if (Describe(origin, scratch_)) {
    rect.x -= scratch_.extents.x;
    rect.y -= scratch_.extents.y;
  }
  return rect;
}

bool AccessibleObjects::AnswerComponent(const ObjectRef& object, const backend::AccessibleNode& node,
                                        std::string_view member, Reader& in, Writer& out) {
  if (member == "GetExtents" || member == "GetPosition" || member == "GetSize") {
    // GetSize has no coordinate type to read, and a size is the same in all of them; 0 spares
    // looking up an origin.
    const std::uint32_t coordType = member == "GetSize" ? 0 : in.UInt32().value_or(0);
    const backend::Rect rect = Extents(object, node, coordType);
    // The extents are one (iiii); a position or a size is two arguments.
    const auto write = [&](Writer& to) {
      if (member != "GetSize") {
        to.Int32(rect.x);
        to.Int32(rect.y);
      }
      if (member != "GetPosition") {
        to.Int32(rect.width);
        to.Int32(rect.height);
      }
    };
    if (member == "GetExtents") {
      Writer box = out.Open(DBUS_TYPE_STRUCT, nullptr);
      write(box);
      out.Close(box);
    } else {
      write(out);
    }
  } else if (member == "Contains" || member == "GetAccessibleAtPoint") {
    // Both members begin with the same three arguments, which ScreenPoint reads.
    const auto [screenX, screenY] = ScreenPoint(object, node, in);
    if (member == "Contains") {
      out.Boolean(node.extents.Contains(screenX, screenY));
      return true;
    }
    // From the last child to the first, so that where children overlap the later one wins. Only
    // direct children are tried, not their descendants.
    for (auto child = node.children.rbegin(); child != node.children.rend(); ++child) {
      if (Describe({.window = object.window, .node = *child}, scratch_) &&
          scratch_.extents.Contains(screenX, screenY)) {
        WriteNodeRef(out, object.window, *child);
        return true;
      }
    }
    // No child is at the point, which is also the answer when the point is on the node itself but
    // beside its children.
    out.Reference(bus_.Name(), kNullPath);
  } else if (member == "GetLayer") {
    out.UInt32(object.node == backend::kWindowNode ? kLayerWindow : kLayerWidget);
  } else if (member == "GetAlpha") {
    out.Double(1.0);
  } else if (member == "GrabFocus") {
    // The reply says that the node can take the focus and was asked to, not that it has it
    // already.
    const bool focusable = node.states & backend::kAccessibleFocusable;
    if (focusable)
      host_.Request(
          {.type = backend::Event::Type::AccessibleFocus, .window = object.window, .node = object.node});
    out.Boolean(focusable);
  } else {
    return false;
  }
  return true;
}

bool AccessibleObjects::AnswerAction(const ObjectRef& object, const backend::AccessibleNode& node,
                                     std::string_view member, Reader& in, Writer& out) {
  // Answered before the index is read, since this member takes none.
  if (member == "GetActions") {
    Writer actions = out.Open(DBUS_TYPE_ARRAY, "(sss)");
    for (std::size_t index = 0; index < node.actions.size(); ++index) {
      Writer action = actions.Open(DBUS_TYPE_STRUCT, nullptr);
      action.String(ActionName(node.actions[index]));
      action.String("");
      // A node has one key, so only its first action carries it; the others get an empty string.
      action.String(index == 0 ? KeyBinding(node) : "");
      actions.Close(action);
    }
    out.Close(actions);
    return true;
  }
  // A missing index becomes -1, which counts as unknown like any index out of range. The getters
  // then answer with an empty string and DoAction with false, rather than with an error.
  const std::int32_t index = in.Int32().value_or(-1);
  const bool known = index >= 0 && static_cast<std::size_t>(index) < node.actions.size();
  if (member == "GetName" || member == "GetLocalizedName") {
    out.String(known ? ActionName(node.actions[index]) : "");
  } else if (member == "GetDescription") {
    out.String("");
  } else if (member == "GetKeyBinding") {
    out.String(known && index == 0 ? KeyBinding(node) : "");
  } else if (member == "DoAction") {
    // Done by the library from its queue, like a click: never inside this
    // call. A node that would not do it says so, as a click would do nothing.
    const bool done = known && backend::CanAct(node);
    if (done)
      host_.Request(
          {.type = backend::Event::Type::AccessibleAction, .window = object.window, .node = object.node});
    out.Boolean(done);
  } else {
    return false;
  }
  return true;
}

}  // namespace atspi
