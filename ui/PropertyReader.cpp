#include "ui/PropertyReader.h"

#include "base/Exceptions.h"

namespace ui {

namespace {

// Colours by name; the numbers of the stored form are 0x00BBGGRR.
const std::pair<std::string_view, TColor> kColors[] = {
    {"clBlack", clBlack},           {"clWhite", clWhite},     {"clRed", clRed},
    {"clWindowText", clWindowText}, {"clBtnFace", clBtnFace},
};

}  // namespace

void PropertyReader::Fail(const std::string& reason) { throw EReadError(reason); }

int PropertyReader::Integer(int min, int max) const {
  const auto* number = std::get_if<std::int32_t>(&value_);
  if (!number) Fail("expected a whole number, found " + description::Describe(value_));
  if (*number < min || *number > max) {
    Fail(std::to_string(*number) + " is out of range (" + std::to_string(min) + " to " + std::to_string(max) +
         ")");
  }
  return *number;
}

bool PropertyReader::Boolean() const { return Enum({{"False", 0}, {"True", 1}}) != 0; }

std::string PropertyReader::String() const {
  const auto* text = std::get_if<std::string>(&value_);
  if (!text) Fail("expected a string, found " + description::Describe(value_));
  return *text;
}

const std::string& PropertyReader::IdentifierName() const {
  const auto* identifier = std::get_if<description::Identifier>(&value_);
  if (!identifier) Fail("expected a name, found " + description::Describe(value_));
  return identifier->name;
}

int PropertyReader::Enum(std::initializer_list<std::pair<std::string_view, int>> names) const {
  const std::string& name = IdentifierName();
  for (const auto& [candidate, value] : names) {
    if (candidate == name) return value;
  }
  Fail("invalid value " + name);
}

unsigned PropertyReader::Set(std::initializer_list<std::pair<std::string_view, unsigned>> names) const {
  const auto* members = std::get_if<description::Set>(&value_);
  if (!members) Fail("expected a set, found " + description::Describe(value_));
  unsigned flags = 0;
  for (const std::string& member : *members) {
    bool known = false;
    for (const auto& [candidate, flag] : names) {
      if (candidate == member) {
        flags |= flag;
        known = true;
      }
    }
    if (!known) Fail("invalid set member " + member);
  }
  return flags;
}

TColor PropertyReader::Color() const {
  if (const auto* number = std::get_if<std::int32_t>(&value_)) {
    if (*number < 0 || *number > 0xFFFFFF) Fail("invalid colour " + std::to_string(*number));
    auto bgr = static_cast<unsigned>(*number);
    return RgbColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
  }
  const std::string& name = IdentifierName();
  for (const auto& [candidate, color] : kColors) {
    if (candidate == name) return color;
  }
  Fail("invalid colour " + name);
}

std::span<const std::byte> PropertyReader::Binary() const {
  const auto* data = std::get_if<description::Binary>(&value_);
  if (!data) Fail("expected binary data, found " + description::Describe(value_));
  return *data;
}

std::any PropertyReader::FindMethod() const {
  const std::string& name = IdentifierName();
  const TPublished::MethodBinder* method = published_.FindMethod(name);
  if (!method) Fail("the form has no method " + name);
  return (*method)(root_);
}

}  // namespace ui
