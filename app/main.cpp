#include "app/Program.h"
#include "backend/x11/OpenX11Backend.h"
#include "clock/Unit1.h"
#include "os/ProgramFile.h"
#include "os/Signals.h"
#include "os/StandardDescriptors.h"

int main() {
  os::OpenStandardDescriptors();
  // SIGTERM and SIGINT end the clock normally; SIGHUP reloads its settings.
  os::SignalPipe signals;
  auto backend = backend::OpenX11Backend(signals.ReadFd());
  if (!backend) return 1;
  return RunProgram(*backend, os::ProgramFilePath(), ClockResources());
}
