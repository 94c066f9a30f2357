// Runs a whole program (the clock, or a small program built from the
// library) on a private Xvfb, with and without openbox, and acts as its user
// through XTest.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "tests/support/ScopedEnvironment.h"
#include "tests/x11/BackendFixture.h"  // WindowManagerName
#include "tests/x11/Inspector.h"
#include "tests/x11/ProgramProcess.h"
#include "tests/x11/XServer.h"

namespace x11test {

class X11ProgramTest : public testing::TestWithParam<bool> {
 protected:
  void SetUp() override;
  // A failed test shows what the program wrote to standard error.
  void TearDown() override;

  bool Managed() const { return GetParam(); }
  // Starts the program and waits until its window, found by the program's
  // title, is on the screen with the keyboard focus; 0 when it never is.
  Inspector::Handle Launch(const std::string& path, const std::string& title,
                           ProgramProcess::Streams streams = ProgramProcess::Streams::Captured);
  // Whether `done` comes to hold within the timeout.
  static bool Eventually(const std::function<bool()>& done, std::chrono::milliseconds timeout = 5s);
  // A key pressed and released, with the modifier keys named held around it.
  void Tap(const std::string& key, std::initializer_list<const char*> held = {});
  void Click(int x, int y);
  // The exit status, when the program ends within the timeout.
  std::optional<int> ExitStatus(std::chrono::milliseconds timeout = 5s);
  // Gives the program time to react to something that should not end it.
  bool StillRunningAfterAWhile();
  // Makes the programs started while `environment` holds load `library`
  // ahead of their own.
  static void Preload(testing_support::ScopedEnvironment& environment, const std::string& library);

  XServer server_;
  std::unique_ptr<Inspector> inspector_;
  std::unique_ptr<ProgramProcess> program_;
};

}  // namespace x11test
