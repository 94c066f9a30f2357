// The interfaces beyond Accessible: properties, Component (where a node is),
// Action (the button's click) and Text (the label's text).
#include <algorithm>

#include "backend/atspi/AccessibleObjects.h"
#include "backend/atspi/NodeFacts.h"
#include "base/Utf8.h"

namespace atspi {

namespace {
constexpr std::uint32_t kLayerWidget = 3;
constexpr std::uint32_t kLayerWindow = 7;
constexpr std::uint32_t kGranularityChar = 0;
constexpr const char* kActionName = "click";

// backend::Rect::Contains in 64 bits: a point from the bus may be anywhere in
// the int range, and is moved by a window's place.
bool Contains(const backend::Rect& rect, std::int64_t x, std::int64_t y) {
  return x >= rect.x && y >= rect.y && x - rect.x < rect.width && y - rect.y < rect.height;
}

// The key that presses the node, as AT-SPI writes it.
std::string KeyBinding(const backend::AccessibleNode& node) {
  return node.keyBinding.empty() ? std::string() : "<Alt>" + node.keyBinding;
}
}  // namespace

bool AccessibleObjects::Property(const ObjectRef& object, const backend::AccessibleNode& node,
                                 std::string_view interface, std::string_view name, Writer& out) {
  const auto names = PropertyNames(interface);
  if (std::ranges::find(names, name) == names.end()) return false;
  const bool text = name == "Name" || name == "Description" || name == "Locale" || name == "AccessibleId" ||
                    name == "ToolkitName" || name == "Version" || name == "AtspiVersion";
  Writer value = out.Open(DBUS_TYPE_VARIANT, name == "Parent" ? "(so)" : text ? "s" : "i");
  if (name == "Name") {
    value.String(object.root ? host_.Model()->ApplicationName() : node.name);
  } else if (name == "Parent") {
    if (object.root) {
      value.Reference(desktopName_, desktopPath_);
    } else {
      WriteRef(value, ParentOf(object, node));
    }
  } else if (name == "ChildCount") {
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
    value.Int32(node.actions);
  } else if (name == "CharacterCount") {
    value.Int32(CharacterCount(ValidUtf8(node.text)));
  } else if (name == "CaretOffset") {
    value.Int32(0);
  } else {
    value.String("");  // Description, Locale, AccessibleId
  }
  out.Close(value);
  return true;
}

backend::Rect AccessibleObjects::Extents(const ObjectRef& object, const backend::AccessibleNode& node,
                                         std::uint32_t coordType) {
  backend::Rect rect = node.extents;
  if (coordType == 0 || object.node == backend::kWindowNode) {
    if (coordType != 0) rect.x = rect.y = 0;
    return rect;
  }
  const ObjectRef origin = coordType == 1 ? ObjectRef{.window = object.window} : ParentOf(object, node);
  if (Describe(origin, scratch_)) {
    rect.x -= scratch_.extents.x;
    rect.y -= scratch_.extents.y;
  }
  return rect;
}

bool AccessibleObjects::AnswerComponent(const ObjectRef& object, const backend::AccessibleNode& node,
                                        std::string_view member, Reader& in, Writer& out) {
  if (member == "GetExtents" || member == "GetPosition" || member == "GetSize") {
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
    const int x = in.Int32().value_or(0), y = in.Int32().value_or(0);
    const std::uint32_t coordType = in.UInt32().value_or(0);
    // The point in screen pixels, whatever it was given in.
    const backend::Rect own = Extents(object, node, coordType);
    const std::int64_t screenX = std::int64_t{x} - own.x + node.extents.x;
    const std::int64_t screenY = std::int64_t{y} - own.y + node.extents.y;
    if (member == "Contains") {
      out.Boolean(Contains(node.extents, screenX, screenY));
      return true;
    }
    for (auto child = node.children.rbegin(); child != node.children.rend(); ++child) {
      if (Describe({.window = object.window, .node = *child}, scratch_) &&
          Contains(scratch_.extents, screenX, screenY)) {
        WriteNodeRef(out, object.window, *child);
        return true;
      }
    }
    out.Reference(bus_.Name(), kNullPath);
  } else if (member == "GetLayer") {
    out.UInt32(object.node == backend::kWindowNode ? kLayerWindow : kLayerWidget);
  } else if (member == "GetAlpha") {
    out.Double(1.0);
  } else if (member == "GrabFocus") {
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
  if (member == "GetActions") {
    Writer actions = out.Open(DBUS_TYPE_ARRAY, "(sss)");
    Writer action = actions.Open(DBUS_TYPE_STRUCT, nullptr);
    action.String(kActionName);
    action.String("");
    action.String(KeyBinding(node));
    actions.Close(action);
    out.Close(actions);
    return true;
  }
  const bool known = in.Int32().value_or(-1) == 0;  // the one action
  if (member == "GetName" || member == "GetLocalizedName") {
    out.String(known ? kActionName : "");
  } else if (member == "GetDescription") {
    out.String("");
  } else if (member == "GetKeyBinding") {
    out.String(known ? KeyBinding(node) : "");
  } else if (member == "DoAction") {
    // Done by the library from its queue, like a click: never inside this call.
    if (known)
      host_.Request(
          {.type = backend::Event::Type::AccessibleAction, .window = object.window, .node = object.node});
    out.Boolean(known);
  } else {
    return false;
  }
  return true;
}

bool AccessibleObjects::AnswerText(const backend::AccessibleNode& node, std::string_view member, Reader& in,
                                   Writer& out) {
  const std::string text = ValidUtf8(node.text);
  if (member == "GetText") {
    const std::int32_t start = in.Int32().value_or(0), end = in.Int32().value_or(-1);
    const std::size_t from = ByteOffset(text, std::max(start, 0));
    const std::size_t to = std::max(from, ByteOffset(text, end));
    out.String(std::string_view(text).substr(from, to - from));
  } else if (member == "GetStringAtOffset" || member == "GetTextAtOffset") {
    // A character when asked for one; otherwise the whole text, one line as the clock shows it.
    const std::int32_t offset = in.Int32().value_or(0);
    const bool character = in.UInt32().value_or(1) == kGranularityChar && offset >= 0;
    const std::int32_t count = CharacterCount(text);
    const std::int32_t start = character ? std::min(offset, count) : 0;
    const std::int32_t end = character ? std::min(start + 1, count) : count;  // start <= count < INT_MAX
    const std::size_t from = ByteOffset(text, start), to = ByteOffset(text, end);
    out.String(std::string_view(text).substr(from, to - from));
    out.Int32(start);
    out.Int32(end);
  } else if (member == "GetCharacterAtOffset") {
    const std::size_t at = ByteOffset(text, std::max(in.Int32().value_or(0), 0));
    std::size_t pos = at;
    out.Int32(at < text.size() ? static_cast<std::int32_t>(base::NextCodePoint(text, pos)) : 0);
  } else {
    return false;
  }
  return true;
}

}  // namespace atspi
