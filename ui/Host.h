// What the components of a program need from the application that owns
// them. The application is the root of the ownership tree, and a component
// finds it through its owners: no component looks for a global.
#pragma once

#include <string>

#include "backend/Backend.h"
#include "ui/Resources.h"

class TForm;
class TObject;

namespace core {
class WindowSystem;
}

namespace ui {

class Host {
 public:
  virtual core::WindowSystem& System() = 0;
  virtual const ResourceTable& Resources() const = 0;
  virtual const std::string& Title() const = 0;
  virtual const backend::Icon* Icon() const = 0;
  virtual int ScreenDpi() const = 0;

  virtual TForm* MainForm() const = 0;
  virtual void AddForm(TForm& form) = 0;
  virtual void RemoveForm(TForm& form) = 0;
  // Asks the loop to end.
  virtual void Terminate() = 0;
  // Reports the failure being handled; call only from inside a catch block.
  virtual void HandleException(TObject* Sender) = 0;
  // A number for assistive technologies to know a control by, never given before.
  virtual backend::AccessibleId NewAccessibleNumber() = 0;

 protected:
  ~Host() = default;
};

}  // namespace ui
