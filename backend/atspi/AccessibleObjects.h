// The clock's objects on the accessibility bus: every call an assistive
// technology makes is answered here from the library's model, asked at that
// moment. The application root answers Accessible and Application; each
// window's nodes answer Accessible and Component, and Action and Text where
// the model says the node has actions or a text. A request to act or to take the focus is only queued for the
// library; the call returns at once.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "backend/atspi/BridgeHost.h"
#include "backend/atspi/BusConnection.h"
#include "backend/atspi/MessageIo.h"
#include "backend/atspi/ObjectPaths.h"

namespace atspi {

class AccessibleObjects {
 public:
  AccessibleObjects(BusConnection& bus, BridgeHost& host) : bus_(bus), d_(bus.Library()), host_(host) {}

  // The desktop we were embedded in: the application's parent.
  void SetDesktop(std::string name, std::string path) {
    desktopName_ = std::move(name);
    desktopPath_ = std::move(path);
  }
  // Answers one method call.
  void Handle(DBusMessage* call);
  // The node as it is now; false when it is gone.
  bool Describe(const ObjectRef& object, backend::AccessibleNode& node);

 private:
  bool Answer(DBusMessage* call, const ObjectRef& object, const backend::AccessibleNode& node,
              std::string_view interface, std::string_view member);
  bool AnswerAccessible(const ObjectRef& object, const backend::AccessibleNode& node, std::string_view member,
                        Reader& in, Writer& out);
  bool AnswerApplication(std::string_view member, Writer& out);
  bool AnswerComponent(const ObjectRef& object, const backend::AccessibleNode& node, std::string_view member,
                       Reader& in, Writer& out);
  bool AnswerAction(const ObjectRef& object, const backend::AccessibleNode& node, std::string_view member,
                    Reader& in, Writer& out);
  bool AnswerText(const ObjectRef& object, const backend::AccessibleNode& node, std::string_view member,
                  Reader& in, Writer& out);
  // The point an (x, y, coordType) call gives, in screen pixels; in 64
  // bits, as a point from the bus may be anywhere in the int range.
  std::pair<std::int64_t, std::int64_t> ScreenPoint(const ObjectRef& object, const backend::AccessibleNode& node,
                                                    Reader& in);
  // Where characters [start, end) of the node's text are, in the given coordinate type.
  backend::Rect TextExtents(const ObjectRef& object, const backend::AccessibleNode& node, std::int32_t start,
                            std::int32_t end, std::uint32_t coordType);
  bool AnswerProperties(const ObjectRef& object, const backend::AccessibleNode& node, std::string_view member,
                        Reader& in, Writer& out);
  // Writes one property as a variant; false when the interface has no such property.
  bool Property(const ObjectRef& object, const backend::AccessibleNode& node, std::string_view interface,
                std::string_view name, Writer& out);
  bool HasInterface(const ObjectRef& object, const backend::AccessibleNode& node,
                    std::string_view interface) const;

  void WriteRef(Writer& out, const ObjectRef& object);
  void WriteNodeRef(Writer& out, backend::WindowId window, backend::AccessibleId node);
  ObjectRef ParentOf(const ObjectRef& object, const backend::AccessibleNode& node) const;
  int IndexInParent(const ObjectRef& object, const backend::AccessibleNode& node);
  // The node's extents in the given AT-SPI coordinate type (0 screen, 1 window, 2 parent).
  backend::Rect Extents(const ObjectRef& object, const backend::AccessibleNode& node,
                        std::uint32_t coordType);

  BusConnection& bus_;
  const DBusLibrary& d_;
  BridgeHost& host_;
  std::string desktopName_;
  std::string desktopPath_ = kNullPath;
  std::int32_t applicationId_ = 0;
  backend::AccessibleNode scratch_;   // the parent, asked for an index or extents
  std::vector<backend::Rect> boxes_;  // the characters of a text, asked for their extents
};

}  // namespace atspi
