#include "app/LocalClock.h"
#include "app/Program.h"
#include "app/SessionSignals.h"
#include "backend/x11/OpenX11Backend.h"
#include "clock/Unit1.h"
#include "os/ProgramFile.h"
#include "os/Signals.h"
#include "os/StandardDescriptors.h"
#include "ui/Application.h"

int main() {
  os::OpenStandardDescriptors();
  // SIGTERM and SIGINT end the clock normally; SIGHUP reloads its settings.
  os::SignalPipe signals;
  auto backend = backend::OpenX11Backend();
  if (!backend) return 1;
  // The messages go to the application's queue, as the backend's events do.
  const SessionSignals session(*backend, signals.ReadFd(), [](core::MessageType type) {
    if (Application) Application->System().PostMessage({.type = type});
  });
  const LocalClock clock(*backend);
  return RunProgram(*backend, os::ProgramFilePath(), ClockResources());
}
