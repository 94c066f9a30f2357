#include "tests/wine/WineClockFixture.h"

#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <sstream>

#include "tests/support/Eventually.h"
#include "tests/wine/ShapeProbe.h"

namespace winetest {

namespace {

bool WineInstalled() {
  const char* path = std::getenv("PATH");
  std::stringstream folders(path ? path : "");
  for (std::string folder; std::getline(folders, folder, ':');)
    if (access((folder + "/wine").c_str(), X_OK) == 0) return true;
  return false;
}

// Ends the Wine server of the prefix (and with it Wine's desktop).
void EndWineServer() {
  if (const char* stop = std::getenv("CLOCK_WINE_STOP")) {
    if (std::system(stop) != 0) std::cout << stop << " failed\n";
  }
}

}  // namespace

std::unique_ptr<x11test::XServer> WineClockTest::server_;
bool WineClockTest::serverManaged_ = false;
std::string WineClockTest::serverError_;

INSTANTIATE_TEST_SUITE_P(Openbox, WineClockDisplayTest, testing::Values(true));
INSTANTIATE_TEST_SUITE_P(NoWindowManager, WineClockDisplayTest, testing::Values(false));

void WineClockTest::TearDownTestSuite() {
  if (!server_) return;
  EndWineServer();
  server_.reset();
}

void WineClockTest::SetUp() {
  if (std::getenv("CLOCK_LAUNCHER") == nullptr) GTEST_SKIP() << "CLOCK_LAUNCHER is not set";
  if (!WineInstalled()) {
    const char* required = std::getenv("CLOCK_REQUIRE_WINE");
    ASSERT_FALSE(required && std::string(required) == "1") << "Wine is not installed";
    GTEST_SKIP() << "Wine is not installed";
  }
  if (!server_ || serverManaged_ != Managed()) {
    TearDownTestSuite();
    server_ = std::make_unique<x11test::XServer>();
    serverError_ = server_->Start(Managed());
    serverManaged_ = Managed();
    EndWineServer();
  }
  if (!serverError_.empty()) GTEST_SKIP() << serverError_;
  inspector_ = std::make_unique<Inspector>(DisplayName());
  ASSERT_TRUE(inspector_->Connected());
}

void WineClockTest::TearDown() {
  if (HasFailure() && program_) std::cout << "The program's error output:\n" << program_->ErrorOutput();
  // The next test starts with a display of nothing but Wine's own windows.
  if (program_ && !program_->WaitForExit(0ms)) program_->Signal(SIGKILL);
  if (program_) program_->WaitForExit(5s);
  program_.reset();
}

Inspector::Handle WineClockTest::ViewableWindow(const std::string& title) {
  for (const Inspector::Handle window : inspector_->ViewableClients(title)) {
    const Point size = inspector_->Size(window);
    if (size.x > 1 && size.y > 1) return window;
  }
  return 0;
}

Inspector::Handle WineClockTest::Launch(const char* launcher, const std::string& title) {
  const char* path = std::getenv(launcher);
  if (path == nullptr) return 0;
  program_ = std::make_unique<x11test::ProgramProcess>(path, DisplayName());
  if (!program_->Started()) return 0;
  Inspector::Handle window = 0;
  // Wine's first program in a display sets up its desktop first.
  if (!Eventually([&] { return (window = ViewableWindow(title)) != 0; }, 30s)) {
    if (const auto status = program_->WaitForExit(0ms))
      std::cout << path << " ended with " << *status << "\n";
    return 0;
  }
  // Without a window manager nothing moves the focus: the keys go to the
  // window under the pointer, as on any bare display.
  if (!Managed()) inspector_->MovePointer(kClockPosition.x + kOnDisc.x, kClockPosition.y + kOnDisc.y);
  // Keys go where the focus is: the tests wait for the clock to have it.
  if (Managed() && !Eventually([&] { return inspector_->Focus() == window; }, 5s))
    std::cout << "The focus is on 0x" << std::hex << inspector_->Focus() << ", not on 0x" << window
              << std::dec << "\n";
  return window;
}

bool WineClockTest::Eventually(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  return testing_support::Eventually(done, timeout, 20ms);
}

bool WineClockTest::ShapeSet(Inspector::Handle window) {
  return Eventually([&] { return ShapeProbe(DisplayName(), window).Shaped(); }, 2s);
}

void WineClockTest::Tap(const std::string& key) {
  inspector_->Key(key, true);
  inspector_->Key(key, false);
}

void WineClockTest::Click(Point at) {
  inspector_->MovePointer(at.x, at.y);
  inspector_->Button(1, true);
  inspector_->Button(1, false);
}

std::optional<int> WineClockTest::ExitStatus(std::chrono::milliseconds timeout) {
  return program_->WaitForExit(timeout);
}

bool WineClockTest::StillRunningAfterAWhile() { return program_->StillRunningAfterAWhile(1s); }

}  // namespace winetest
