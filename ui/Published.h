// What a form class makes known by name, so that a stored description can
// bind its components to the form's members and its event names to the
// form's methods.
#pragma once

#include <any>
#include <functional>
#include <string_view>
#include <vector>

class TComponent;
class TForm;

class TPublished {
 public:
  // Binds component to the member; false when the component has the wrong class.
  using FieldBinder = std::function<bool(TForm& form, TComponent* component)>;
  // Makes a handler of the method for the form: a std::function of the event's type.
  using MethodBinder = std::function<std::any(TForm& form)>;

  template <class Form, class Member>
  TPublished& Field(std::string_view name, Member* Form::*member) {
    fields_.push_back({name, [member](TForm& form, TComponent* component) {
                         auto* typed = dynamic_cast<Member*>(component);
                         if (!typed) return false;
                         static_cast<Form&>(form).*member = typed;
                         return true;
                       }});
    return *this;
  }

  template <class Form, class... Args>
  TPublished& Method(std::string_view name, void (Form::*method)(Args...)) {
    methods_.push_back({name, [method](TForm& form) {
                          auto* self = &static_cast<Form&>(form);
                          return std::any(std::function<void(Args...)>(
                              [self, method](Args... args) { (self->*method)(args...); }));
                        }});
    return *this;
  }

  const FieldBinder* FindField(std::string_view name) const { return Find(fields_, name); }
  const MethodBinder* FindMethod(std::string_view name) const { return Find(methods_, name); }

 private:
  template <class Binder>
  struct Entry {
    std::string_view name;
    Binder binder;
  };

  template <class Binder>
  static const Binder* Find(const std::vector<Entry<Binder>>& entries, std::string_view name) {
    for (const auto& entry : entries) {
      if (entry.name == name) return &entry.binder;
    }
    return nullptr;
  }

  std::vector<Entry<FieldBinder>> fields_;
  std::vector<Entry<MethodBinder>> methods_;
};
