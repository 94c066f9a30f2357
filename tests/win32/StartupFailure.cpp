// The clock's program without its stored form: creating the clock window
// fails at start-up, which the failure box reports; dismissed, the program
// ends with 0.
#include "app/Program.h"
#include "backend/win32/OpenWin32Backend.h"
#include "os/ProgramFile.h"

int main() {
  const ui::ResourceTable nothing;
  auto backend = backend::OpenWin32Backend();
  return RunProgram(*backend, os::ProgramFilePath(), nothing);
}
