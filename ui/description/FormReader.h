// Builds a form from its stored description: creates the components in
// stored order, applies their properties, and binds them and their event
// handlers to the form's published members and methods by name.
#pragma once

#include <any>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "base/PixelBuffer.h"
#include "ui/Published.h"
#include "ui/description/Description.h"

class TForm;

namespace description {

// Reads one property value for a component, converting it to the type the
// property needs; a value of the wrong kind or out of range is refused.
class PropertyReader {
 public:
  PropertyReader(TForm& root, const Value& value) : root_(root), value_(value) {}

  int Integer(int min, int max) const;
  bool Boolean() const;
  std::string String() const;
  const std::string& IdentifierName() const;
  int Enum(std::initializer_list<std::pair<std::string_view, int>> names) const;
  unsigned Set(std::initializer_list<std::pair<std::string_view, unsigned>> names) const;
  TColor Color() const;
  std::span<const std::byte> Binary() const;

  // The form's method named by the value, as a handler of type Event.
  template <class Event>
  Event Handler() const {
    std::any handler = FindMethod();
    if (const Event* typed = std::any_cast<Event>(&handler)) return *typed;
    Fail("method " + IdentifierName() + " does not fit this event");
  }

  [[noreturn]] static void Fail(const std::string& reason);

 private:
  std::any FindMethod() const;

  TForm& root_;
  const Value& value_;
};

// Reads the description text into the form, which must be of the class the
// text names; components and handlers are bound through the form's published
// table. Failures are EReadError naming the component and the property.
void ReadForm(TForm& form, std::string_view className, std::string_view text);

}  // namespace description
