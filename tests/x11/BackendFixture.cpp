#include "tests/x11/BackendFixture.h"

#include <cstdlib>

#include "backend/x11/OpenX11Backend.h"
#include "backend/x11/X11Backend.h"
#include "tests/support/Eventually.h"

namespace x11test {

void X11BackendTest::SetUp() {
  if (const std::string error = server_.Start(Managed()); !error.empty()) GTEST_SKIP() << error;
  setenv("DISPLAY", server_.DisplayName().c_str(), 1);
  // The inspector comes first: the backend's error handler, installed
  // after it, is the one that stays.
  inspector_ = std::make_unique<Inspector>(server_.DisplayName());
  ASSERT_TRUE(inspector_->Connected());
  backend_ = backend::OpenX11Backend();
  ASSERT_NE(backend_, nullptr);
  backend_->SetSink(&recorder_);
}

void X11BackendTest::TearDown() {
  // A test that stopped the manager may have ended before it let it go on.
  server_.ResumeWindowManager();
  // A request the server refused (a focus given too early, a property on a
  // wrong window) is a bug even when nothing visible went wrong.
  if (const auto* x11 = dynamic_cast<const backend::X11Backend*>(backend_.get());
      x11 != nullptr && !displayKilled_) {
    EXPECT_EQ(x11->ErrorCount(), 0u) << "X protocol errors";
  }
  backend_.reset();
  inspector_.reset();
}

bool X11BackendTest::PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  // Each turn waits in the backend's loop, so it needs no pause of its own.
  return testing_support::Eventually(
      [&] {
        if (done()) return true;
        backend_->Pump(backend_->Now() + 20ms);
        return done();
      },
      timeout, 0ms);
}

std::optional<backend::Event> X11BackendTest::WaitFor(backend::Event::Type type, backend::WindowId window,
                                                      std::chrono::milliseconds timeout) {
  std::optional<backend::Event> found;
  PumpUntil(
      [&] {
        for (; !found && seen_ < recorder_.events.size(); ++seen_) {
          const backend::Event& event = recorder_.events[seen_];
          if (event.type == type && (window == 0 || event.window == window)) found = event;
        }
        return found.has_value();
      },
      timeout);
  return found;
}

backend::WindowId X11BackendTest::OpenWindow(const std::string& title, const backend::Rect& bounds,
                                             bool frameless) {
  backend::WindowRequest request;
  request.bounds = bounds;
  request.title = title;
  request.frameless = frameless;
  const backend::WindowId window = backend_->CreateWindow(request);
  backend_->Show(window, backend::ShowState::Normal);
  EXPECT_TRUE(WaitFor(backend::Event::Type::Expose, window)) << "never exposed";
  seen_ = 0;
  EXPECT_TRUE(WaitFor(backend::Event::Type::Activated, window)) << "never activated";
  seen_ = recorder_.events.size();
  return window;
}

backend::WindowId X11BackendTest::OpenDialog(backend::WindowId owner, const std::string& title,
                                             const backend::Rect& bounds) {
  backend::WindowRequest request;
  request.bounds = bounds;
  request.title = title;
  request.kind = backend::WindowKind::Dialog;
  request.owner = owner;
  const backend::WindowId dialog = backend_->CreateWindow(request);
  backend_->Show(dialog, backend::ShowState::Normal);
  EXPECT_TRUE(WaitFor(backend::Event::Type::Expose, dialog)) << "never exposed";
  return dialog;
}

std::string WindowManagerName(const testing::TestParamInfo<bool>& info) {
  return info.param ? "Openbox" : "NoWindowManager";
}

}  // namespace x11test
