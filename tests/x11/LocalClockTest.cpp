// The clock's time source on the X11 loop: a change of the zone file wakes
// the loop, and the clock reads the time through the watch meanwhile.
#include <filesystem>
#include <fstream>
#include <string>

#include "app/LocalClock.h"
#include "tests/x11/BackendFixture.h"

namespace x11test {
namespace {

namespace fs = std::filesystem;

class X11LocalClockTest : public X11BackendTest {
 protected:
  void SetUp() override {
    X11BackendTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    std::string pattern = (fs::temp_directory_path() / "local-clock-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    std::ofstream(folder_ / "zone") << "a zone";
    fs::create_symlink("zone", folder_ / "localtime");
  }
  void TearDown() override {
    if (!folder_.empty()) fs::remove_all(folder_);
    X11BackendTest::TearDown();
  }

  fs::path folder_;
};

INSTANTIATE_TEST_SUITE_P(X11, X11LocalClockTest, testing::Values(false), WindowManagerName);

TEST_P(X11LocalClockTest, AChangedZoneWakesTheLoop) {
  const LocalClock clock(*backend_, (folder_ / "localtime").string());
  const os::LocalTime now = ReadTimeOfDay();
  EXPECT_LE(now.hour, 23);
  backend_->Poll();
  const auto idle = backend_->Now();
  backend_->Pump(idle + 300ms);
  EXPECT_GE(backend_->Now() - idle, 300ms) << "woken with nothing changed";

  std::ofstream(folder_ / "zone", std::ios::app) << " edited";
  const auto start = backend_->Now();
  backend_->Pump(start + 5s);
  EXPECT_LT(backend_->Now() - start, 2s) << "the change did not wake the loop";
}

}  // namespace
}  // namespace x11test
