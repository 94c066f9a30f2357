// A small program built from the component library whose button fails with
// "Out of memory": the end-to-end tests watch its failure box on X11.
#include "app/SessionSignals.h"
#include "backend/x11/OpenX11Backend.h"
#include "base/Exceptions.h"
#include "os/ProgramFile.h"
#include "os/Signals.h"
#include "tests/support/TestForm.h"
#include "ui/Application.h"

int main() {
  os::SignalPipe signals;
  auto backend = backend::OpenX11Backend();
  if (!backend) return 1;
  const ui::ResourceTable resources = testing_support::TestFormResources();
  TApplication application(*backend, os::ProgramFilePath(), resources);
  const SessionSignals session(*backend, signals.ReadFd(), [&](core::MessageType type) {
    application.System().PostMessage({.type = type});
  });
  testing_support::TTestForm::onClick = [] { throw Exception("Out of memory"); };
  testing_support::TTestForm* form = nullptr;
  application.Initialize();
  application.CreateForm(form);
  application.Run();
  return 0;
}
