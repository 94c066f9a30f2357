#include "tests/x11/ProgramFixture.h"

#include <cstdlib>
#include <iostream>

#include "tests/support/Eventually.h"

namespace x11test {

std::string DesktopName(const testing::TestParamInfo<Desktop>& info) {
  switch (info.param) {
    case Desktop::Bare:
      return "NoWindowManager";
    case Desktop::Openbox:
      return "Openbox";
    case Desktop::OpenboxAndPicom:
      return "OpenboxAndPicom";
  }
  return "Unknown";
}

void X11ProgramTest::SetUp() {
  if (const std::string error = server_.Start(Managed()); !error.empty()) GTEST_SKIP() << error;
  if (Composited())
    if (const std::string error = server_.StartCompositor(); !error.empty()) GTEST_SKIP() << error;
  inspector_ = std::make_unique<Inspector>(server_.DisplayName());
  ASSERT_TRUE(inspector_->Connected());
}

void X11ProgramTest::TearDown() {
  if (HasFailure() && program_) std::cout << "The program's error output:\n" << program_->ErrorOutput();
}

Inspector::Handle X11ProgramTest::Launch(const std::string& path, const std::string& title,
                                         ProgramProcess::Streams streams) {
  program_ = std::make_unique<ProgramProcess>(path, server_.DisplayName(), streams);
  if (!program_->Started()) return 0;
  Inspector::Handle window = 0;
  Eventually([&] {
    window = inspector_->FindClient(title);
    return window != 0 && inspector_->Viewable(window) && inspector_->Focus() == window;
  });
  return window != 0 && inspector_->Focus() == window ? window : 0;
}

bool X11ProgramTest::Eventually(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  return testing_support::Eventually(done, timeout);
}

void X11ProgramTest::Tap(const std::string& key, std::initializer_list<const char*> held) {
  for (const char* modifier : held) inspector_->Key(modifier, true);
  inspector_->Key(key, true);
  inspector_->Key(key, false);
  for (const char* modifier : held) inspector_->Key(modifier, false);
}

void X11ProgramTest::Click(int x, int y) {
  inspector_->MovePointer(x, y);
  inspector_->Button(1, true);
  inspector_->Button(1, false);
}

std::optional<int> X11ProgramTest::ExitStatus(std::chrono::milliseconds timeout) {
  return program_->WaitForExit(timeout);
}

bool X11ProgramTest::StillRunningAfterAWhile() { return program_->StillRunningAfterAWhile(); }

void X11ProgramTest::Preload(testing_support::ScopedEnvironment& environment, const std::string& library) {
  environment.Set("LD_PRELOAD", library);
  // A program built with AddressSanitizer accepts the preloaded library ahead of its runtime.
  const char* asan = std::getenv("ASAN_OPTIONS");
  environment.Set("ASAN_OPTIONS", std::string(asan ? asan : "") + ":verify_asan_link_order=0");
}

}  // namespace x11test
