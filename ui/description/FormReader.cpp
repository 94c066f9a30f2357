#include "ui/description/FormReader.h"

#include <functional>

#include "base/Exceptions.h"
#include "ui/Button.h"
#include "ui/Form.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/Timer.h"

namespace description {

namespace {

struct ComponentClass {
  std::string_view name;
  std::function<TComponent*(TComponent* owner)> create;
};

const ComponentClass kClasses[] = {
    {"TImage", [](TComponent* owner) { return new TImage(owner); }},
    {"TLabel", [](TComponent* owner) { return new TLabel(owner); }},
    {"TButton", [](TComponent* owner) { return new TButton(owner); }},
    {"TTimer", [](TComponent* owner) { return new TTimer(owner); }},
};

// Colours by name; the numbers of the stored form are 0x00BBGGRR.
const std::pair<std::string_view, TColor> kColors[] = {
    {"clBlack", clBlack},           {"clWhite", clWhite},     {"clRed", clRed},
    {"clWindowText", clWindowText}, {"clBtnFace", clBtnFace},
};

void ReadProperties(TForm& root, TComponent& component, const Object& object) {
  for (const Property& property : object.properties) {
    try {
      PropertyReader reader(root, property.value);
      if (!component.ReadProperty(property.name, reader)) PropertyReader::Fail("the property does not exist");
    } catch (const EReadError& failure) {
      throw EReadError("Error reading " + object.name + "." + property.name + " (line " +
                       std::to_string(property.line) + "): " + failure.what());
    }
  }
}

TComponent& CreateComponent(TForm& form, const Object& object) {
  auto fail = [&](const std::string& reason) -> EReadError {
    return EReadError("Error reading " + object.name + " (line " + std::to_string(object.line) +
                      "): " + reason);
  };
  if (!object.children.empty()) throw fail("components on components are not supported");
  for (TComponent* existing : form.Components()) {
    if (existing->Name() == object.name) throw fail("a component of that name exists already");
  }
  const ComponentClass* type = nullptr;
  for (const ComponentClass& candidate : kClasses) {
    if (candidate.name == object.className) type = &candidate;
  }
  if (!type) throw fail("class " + object.className + " not found");
  const TPublished::FieldBinder* member = form.Published().FindField(object.name);
  if (!member) throw fail("the form has no member of that name");
  TComponent* component = type->create(&form);
  component->SetName(object.name);
  component->BeginLoading();
  if (!(*member)(form, component)) throw fail("the member of that name is not a " + object.className);
  if (auto* control = dynamic_cast<TControl*>(component)) control->SetParent(&form);
  return *component;
}

}  // namespace

void PropertyReader::Fail(const std::string& reason) { throw EReadError(reason); }

int PropertyReader::Integer(int min, int max) const {
  const auto* number = std::get_if<std::int32_t>(&value_);
  if (!number) Fail("expected a whole number, found " + Describe(value_));
  if (*number < min || *number > max) {
    Fail(std::to_string(*number) + " is out of range (" + std::to_string(min) + " to " + std::to_string(max) +
         ")");
  }
  return *number;
}

bool PropertyReader::Boolean() const { return Enum({{"False", 0}, {"True", 1}}) != 0; }

std::string PropertyReader::String() const {
  const auto* text = std::get_if<std::string>(&value_);
  if (!text) Fail("expected a string, found " + Describe(value_));
  return *text;
}

const std::string& PropertyReader::IdentifierName() const {
  const auto* identifier = std::get_if<Identifier>(&value_);
  if (!identifier) Fail("expected a name, found " + Describe(value_));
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
  if (!members) Fail("expected a set, found " + Describe(value_));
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
    return RGB(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
  }
  const std::string& name = IdentifierName();
  for (const auto& [candidate, color] : kColors) {
    if (candidate == name) return color;
  }
  Fail("invalid colour " + name);
}

std::span<const std::byte> PropertyReader::Binary() const {
  const auto* data = std::get_if<description::Binary>(&value_);
  if (!data) Fail("expected binary data, found " + Describe(value_));
  return *data;
}

std::any PropertyReader::FindMethod() const {
  const std::string& name = IdentifierName();
  const TPublished::MethodBinder* method = root_.Published().FindMethod(name);
  if (!method) Fail("the form has no method " + name);
  return (*method)(root_);
}

void ReadForm(TForm& form, std::string_view className, std::string_view text) {
  Object root = Parse(text);
  if (root.className != className) {
    throw EReadError("Error reading " + root.name + ": the description is of class " + root.className +
                     ", not " + std::string(className));
  }
  form.SetName(root.name);
  ReadProperties(form, form, root);
  for (const Object& child : root.children) ReadProperties(form, CreateComponent(form, child), child);
}

}  // namespace description
