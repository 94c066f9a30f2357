// The application object: exactly one per program. It owns the forms, runs
// the message loop, and reports failures that escape event handlers.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "backend/Backend.h"
#include "ui/Accessible.h"
#include "ui/Component.h"
#include "ui/Host.h"
#include "ui/Resources.h"
#include "ui/core/WindowSystem.h"

class Exception;
class TForm;

class TApplication : public TComponent, public ui::Host {
 public:
  // programPath gives the title; resources hold the stored descriptions and
  // the icon "MAINICON".
  TApplication(backend::Backend& backend, std::string_view programPath, const ui::ResourceTable& resources);
  ~TApplication() override;

  ui::Host* Host() override { return this; }
  core::WindowSystem& System() override { return system_; }
  const std::string& Title() const override { return title_; }
  const backend::Icon* Icon() const override { return icon_ ? &*icon_ : nullptr; }
  const ui::ResourceTable& Resources() const override { return resources_; }
  // The screen's density; one that no screen has (any program may set the
  // X server's) counts as the usual 96.
  int ScreenDpi() const override;
  TForm* MainForm() const override { return mainForm_; }
  bool Terminated() const { return terminated_; }
  // Hook for the program's own reaction to a change of the user's settings.
  std::function<void()> OnSettingsChange;

  // The program's start-up hook; the application needs nothing more.
  void Initialize() {}
  // Creates a form owned by the application. The reference holds the form
  // while it is being built, and is emptied again when building fails. The
  // first form becomes the main form and gets its window at once.
  template <class Form>
  void CreateForm(Form*& reference);
  // Shows the main form and handles messages until the application terminates.
  // What only start-up needed (the font database, freed memory) is given back first.
  void Run();
  // Handles one message, or waits for the next when there is none.
  void HandleMessage();
  bool ProcessMessage();
  // Asks the loop to end: posts the quit message.
  void Terminate() override { system_.PostQuitMessage(); }
  void Minimize();

  // Reports the failure being handled; call only from inside a catch block.
  void HandleException(TObject* Sender) override;
  void ShowException(const Exception& failure);
  // A modal box over every window of the program; returns when dismissed.
  void MessageBox(const std::string& text, const std::string& caption, bool ownedByMainForm = true);

  void AddForm(TForm& form) override { forms_.push_back(&form); }
  void RemoveForm(TForm& form) override;
  backend::AccessibleId NewAccessibleNumber() override { return ++accessibleNumbers_; }

 private:
  void FormCreated(TForm& form);
  // Handles messages until `done` or the end of the application; a failure
  // in one message is reported and the next one handled.
  void HandleMessagesUntil(const std::function<bool()>& done);
  bool IsDialogKey(const core::Message& message);

  core::WindowSystem system_;
  std::string title_;
  std::optional<backend::Icon> icon_;
  const ui::ResourceTable& resources_;
  TForm* mainForm_ = nullptr;
  std::vector<TForm*> forms_;
  bool terminated_ = false;
  backend::AccessibleId accessibleNumbers_ = 0;
  ui::AccessibleTree accessibleTree_{title_, forms_};
};

extern TApplication* Application;

template <class Form>
void TApplication::CreateForm(Form*& reference) {
  // Handlers that reach the form through the reference work from the first moment.
  void* storage = ::operator new(sizeof(Form));
  reference = static_cast<Form*>(storage);
  try {
    new (storage) Form(this);
  } catch (...) {
    ::operator delete(storage);
    reference = nullptr;
    throw;
  }
  FormCreated(*reference);
}
