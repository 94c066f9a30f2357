/*
 * Turns a class name from a stored description into a function that constructs the component, by
 * an exact, case-sensitive search of a small fixed table.
 */
#include "ui/ComponentClasses.h"

#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/Timer.h"

namespace ui {

namespace {

struct ComponentClass {
  std::string_view name;
  ComponentFactory create;
};

// The lambdas capture nothing, so they convert to the plain function pointer that ComponentFactory
// is.
const ComponentClass kClasses[] = {
    {"TImage", [](TComponent* owner) -> TComponent* { return new TImage(owner); }},
    {"TLabel", [](TComponent* owner) -> TComponent* { return new TLabel(owner); }},
    {"TButton", [](TComponent* owner) -> TComponent* { return new TButton(owner); }},
    {"TTimer", [](TComponent* owner) -> TComponent* { return new TTimer(owner); }},
};

}  // namespace

ComponentFactory FindComponentClass(std::string_view className) {
  for (const ComponentClass& candidate : kClasses) {
    if (candidate.name == className) return candidate.create;
  }
  return nullptr;
}

}  // namespace ui
