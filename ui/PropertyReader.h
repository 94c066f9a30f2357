// Reads one property value of a stored description for a component,
// converting it to the type the property needs; a value of the wrong kind or
// out of range is refused with EReadError.
#pragma once

#include <any>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "base/Color.h"
#include "ui/Published.h"
#include "ui/description/Description.h"

namespace ui {

class PropertyReader {
 public:
  // root: the form whose published methods handlers are bound to.
  PropertyReader(TForm& root, const TPublished& published, const description::Value& value)
      : root_(root), published_(published), value_(value) {}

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
  const TPublished& published_;
  const description::Value& value_;
};

}  // namespace ui
