#include "app/Program.h"

#include "base/Exceptions.h"
#include "clock/Unit1.h"
#include "os/TimeSettings.h"
#include "ui/Application.h"

int RunProgram(backend::Backend& backend, std::string_view programPath, const ui::ResourceTable& resources) {
  // Destroying the application at the end hides the clock window, then
  // destroys it with its controls and timer.
  TApplication application(backend, programPath, resources);
  // The user's time settings are in place before the clock window is
  // created, and are read again whenever they may have changed.
  os::LoadTimeSettings();
  Application->OnSettingsChange = [] { os::ReloadTimeSettings(); };
  try {
    Application->Initialize();
    Application->CreateForm(Form1);
    Application->Run();
  } catch (const Exception& failure) {
    Application->ShowException(failure);
  } catch (...) {
    // A failure of another kind is shown as an empty message.
    Application->ShowException(Exception(""));
  }
  return 0;
}
