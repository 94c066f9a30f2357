// Runs the X11 backend against a private Xvfb, with and without openbox,
// and records the events it hands up.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/Backend.h"
#include "tests/x11/Inspector.h"
#include "tests/x11/XServer.h"

namespace x11test {

using namespace std::chrono_literals;

class Recorder final : public backend::EventSink {
 public:
  void OnEvent(const backend::Event& event) override { events.push_back(event); }
  std::vector<backend::Event> events;
};

class X11BackendTest : public testing::TestWithParam<bool> {
 protected:
  void SetUp() override;
  void TearDown() override;

  bool Managed() const { return GetParam(); }
  // Pumps the backend until `done` holds or the timeout passes.
  bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = 5s);
  // Pumps until an event of `type` for `window` (any window when 0) arrives
  // after the ones already seen, and returns it.
  std::optional<backend::Event> WaitFor(backend::Event::Type type, backend::WindowId window = 0,
                                        std::chrono::milliseconds timeout = 5s);
  // Creates and shows a window, and waits until it is exposed and activated.
  backend::WindowId OpenWindow(const std::string& title, const backend::Rect& bounds, bool frameless = true);
  // Creates and shows a dialog of `owner`, and waits until it is exposed.
  backend::WindowId OpenDialog(backend::WindowId owner, const std::string& title,
                               const backend::Rect& bounds);

  XServer server_;
  std::unique_ptr<Inspector> inspector_;
  std::unique_ptr<backend::Backend> backend_;
  Recorder recorder_;
  std::size_t seen_ = 0;        // events that WaitFor has looked at
  bool displayKilled_ = false;  // errors after that are expected
};

std::string WindowManagerName(const testing::TestParamInfo<bool>& info);

}  // namespace x11test
