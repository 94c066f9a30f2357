// Runs the real clock program on the headless backend with a script of what
// the user does, and gives the tests a look at its windows.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/Program.h"
#include "backend/headless/HeadlessBackend.h"
#include "clock/Unit1.h"
#include "ui/Application.h"
#include "ui/MessageBox.h"

namespace testing_support {

inline constexpr const char* kProgramPath = "/usr/local/bin/CLOCK.EXE";

struct HeadlessRun {
  backend::HeadlessBackend backend;
  int exitCode = -1;

  explicit HeadlessRun(int dpi = 96, backend::ShowState startup = backend::ShowState::Normal)
      : backend(dpi, startup) {}

  void Run(const ui::ResourceTable& resources = ClockResources()) {
    exitCode = RunProgram(backend, kProgramPath, resources);
  }
  // The program ended by itself rather than by the end of the session.
  bool EndedByItself() const { return exitCode == 0 && !backend.SessionEnded(); }
};

// The backend's record of a form's window.
inline const backend::HeadlessBackend::WindowState& WindowOf(const backend::HeadlessBackend& backend,
                                                             TForm& form) {
  return *backend.Window(form.Handle().BackendId());
}

// The failure box on the screen, if one is up.
inline TMessageBox* OpenFailureBox() {
  core::Window* active = Application->System().ActiveWindow();
  return active ? dynamic_cast<TMessageBox*>(TWinControl::FromHandle(active)) : nullptr;
}

}  // namespace testing_support
