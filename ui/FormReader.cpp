#include "ui/FormReader.h"

#include "base/Exceptions.h"
#include "ui/ComponentClasses.h"
#include "ui/Control.h"
#include "ui/Form.h"
#include "ui/PropertyReader.h"
#include "ui/description/Description.h"

namespace ui {

namespace {

using description::Object;
using description::Property;

void ReadProperties(TForm& root, TComponent& component, const Object& object) {
  for (const Property& property : object.properties) {
    try {
      PropertyReader reader(root, root.Published(), property.value);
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
  const ComponentFactory create = FindComponentClass(object.className);
  if (!create) throw fail("class " + object.className + " not found");
  const TPublished::FieldBinder* member = form.Published().FindField(object.name);
  if (!member) throw fail("the form has no member of that name");
  TComponent* component = create(&form);
  component->SetName(object.name);
  component->BeginLoading();
  if (!(*member)(form, component)) throw fail("the member of that name is not a " + object.className);
  if (auto* control = dynamic_cast<TControl*>(component)) control->SetParent(&form);
  return *component;
}

}  // namespace

void ReadForm(TForm& form, std::string_view className, std::string_view text) {
  Object root = description::Parse(text);
  if (root.className != className) {
    throw EReadError("Error reading " + root.name + ": the description is of class " + root.className +
                     ", not " + std::string(className));
  }
  form.SetName(root.name);
  ReadProperties(form, form, root);
  for (const Object& child : root.children) ReadProperties(form, CreateComponent(form, child), child);
}

}  // namespace ui
