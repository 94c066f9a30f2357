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

// What the program runs on: a bare X server, openbox, or openbox with picom
// compositing the screen (the X server then draws windows off the screen,
// and the screen shows what picom makes of them).
enum class Desktop { Bare, Openbox, OpenboxAndPicom };

inline const auto kBareAndOpenbox = testing::Values(Desktop::Bare, Desktop::Openbox);
inline const auto kEveryDesktop = testing::Values(Desktop::Bare, Desktop::Openbox, Desktop::OpenboxAndPicom);
inline const auto kOpenbox = testing::Values(Desktop::Openbox);

std::string DesktopName(const testing::TestParamInfo<Desktop>& info);

class X11ProgramTest : public testing::TestWithParam<Desktop> {
 protected:
  void SetUp() override;
  // A failed test shows what the program wrote to standard error.
  void TearDown() override;

  bool Managed() const { return GetParam() != Desktop::Bare; }
  bool Composited() const { return GetParam() == Desktop::OpenboxAndPicom; }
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
