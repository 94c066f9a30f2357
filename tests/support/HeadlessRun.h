// Runs the real clock program on the headless backend with a script of what
// the user does, and gives the tests a look at its windows.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/Program.h"
#include "backend/headless/HeadlessBackend.h"
#include "clock/Unit1.h"
#include "tests/support/Script.h"
#include "ui/Application.h"
#include "ui/MessageBox.h"

namespace testing_support {

// A bare file name: where a path's file name begins is the system's own.
inline constexpr const char* kProgramPath = "CLOCK.EXE";

// The failure box on the screen, if one is up.
inline TMessageBox* OpenFailureBox() {
  core::Window* active = Application->System().ActiveWindow();
  return active ? dynamic_cast<TMessageBox*>(TWinControl::FromHandle(active)) : nullptr;
}

struct HeadlessRun {
  backend::HeadlessBackend backend;
  Script script{backend};
  int exitCode = -1;

  explicit HeadlessRun(int dpi = 96, backend::ShowState startup = backend::ShowState::Normal)
      : backend(dpi, startup) {}

  void Run(const ui::ResourceTable& resources = ClockResources()) {
    // The drag state lives as long as the process; each run starts with it
    // as a new process does.
    IsDragging = false;
    GrabX = 0;
    GrabY = 0;
    exitCode = RunProgram(backend, kProgramPath, resources);
  }
  // Runs the program expecting its start to fail: no clock window appears,
  // and the one failure box is dismissed with Enter. Returns the box's text.
  std::string RunToStartUpFailure(const ui::ResourceTable& resources) {
    std::string shown;
    script.Then([&](backend::HeadlessBackend& b) {
      for (backend::WindowId id : b.Windows())
        EXPECT_EQ(b.Window(id)->request.kind, backend::WindowKind::Dialog);
      TMessageBox* box = OpenFailureBox();
      ASSERT_NE(box, nullptr);
      for (const std::string& line : box->Lines()) shown += line;
      b.Tap(backend::Key::Return);
    });
    Run(resources);
    return shown;
  }
  // The program ended by itself rather than by the end of the session.
  bool EndedByItself() const { return exitCode == 0 && !script.SessionEnded(); }
};

// The backend's record of a form's window.
inline const backend::HeadlessBackend::WindowState& WindowOf(const backend::HeadlessBackend& backend,
                                                             TForm& form) {
  return *backend.Window(form.Handle().BackendId());
}

}  // namespace testing_support
