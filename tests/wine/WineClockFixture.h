// clock.exe under Wine on a private Xvfb, with openbox or without a window
// manager, found and driven from the X side as a user would: its window by
// its title, keys and clicks through XTest.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>

#include "tests/x11/ClockGeometry.h"
#include "tests/x11/Inspector.h"
#include "tests/x11/ProgramProcess.h"
#include "tests/x11/XServer.h"

namespace winetest {

using namespace std::chrono_literals;
using x11test::Inspector;
using x11test::Point;

using x11test::kClockPosition;
using x11test::kClockSize;
using x11test::kClockTitle;
using x11test::kCloseButton;
using x11test::kOnDisc;

class WineClockTest : public testing::Test {
 protected:
  // One display for all the tests of a suite: Wine's desktop lives on the
  // display of the first program of its server, so the server is ended
  // when a display starts and when it ends, and every program in between
  // runs on the same display.
  static void TearDownTestSuite();
  void SetUp() override;
  void TearDown() override;
  static const std::string& DisplayName() { return server_->DisplayName(); }
  // Whether openbox manages the display.
  virtual bool Managed() const { return true; }

  // Starts the program named by the environment variable `launcher` (a
  // script that runs a Windows program under Wine by its full path) and
  // waits for its viewable window of that title; 0 when none comes.
  Inspector::Handle Launch(const char* launcher, const std::string& title);
  Inspector::Handle StartClock() { return Launch("CLOCK_LAUNCHER", kClockTitle); }
  // The program's window of the title that is more than the application's
  // hidden one; 0 if none is viewable.
  Inspector::Handle ViewableWindow(const std::string& title);

  static bool Eventually(const std::function<bool()>& done, std::chrono::milliseconds timeout = 10s);
  // Waits for the window's bounding shape: Wine sets it when the clock
  // first presents its picture, some milliseconds after mapping the window.
  static bool ShapeSet(Inspector::Handle window);
  void Tap(const std::string& key);
  void Click(Point at);
  std::optional<int> ExitStatus(std::chrono::milliseconds timeout = 10s);
  bool StillRunningAfterAWhile();

  static std::unique_ptr<x11test::XServer> server_;
  static bool serverManaged_;
  static std::string serverError_;
  std::unique_ptr<Inspector> inspector_;
  std::unique_ptr<x11test::ProgramProcess> program_;
};

// The tests that run both under openbox and without a window manager, each
// a suite of its own, so that each display starts once. Without a window
// manager Wine waits two seconds for each window it hides, so the other
// tests run under openbox only, as the desktops the clock runs on have one.
class WineClockDisplayTest : public WineClockTest, public testing::WithParamInterface<bool> {
 protected:
  bool Managed() const override { return GetParam(); }
};

}  // namespace winetest
