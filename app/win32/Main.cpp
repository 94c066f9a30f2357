// The clock's entry point on Windows: a program of the GUI subsystem, so no
// console comes with it.
#include "app/Program.h"
#include "backend/win32/OpenWin32Backend.h"
#include "clock/Unit1.h"
#include "os/ProgramFile.h"

int main() {
  auto backend = backend::OpenWin32Backend();
  return RunProgram(*backend, os::ProgramFilePath(), ClockResources());
}
