// Noticing a change of the system's time zone file without looking at it on
// every tick.
#include <gtest/gtest.h>
#include <poll.h>
#include <time.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "os/LocalTime.h"
#include "os/TimeZoneWatch.h"
#include "tests/support/ScopedEnvironment.h"

namespace fs = std::filesystem;

namespace {

// A folder holding two zone files and "localtime", a link to the first, as
// /etc holds the system's.
class TimeZoneWatchTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "zone-watch-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    fs::create_directory(folder_ / "zones");
    Write("zones/A", "first zone");
    Write("zones/B", "second zone");
    fs::create_symlink("zones/A", folder_ / "localtime");
  }
  void TearDown() override { fs::remove_all(folder_); }

  void Write(const std::string& name, const std::string& text, std::ios::openmode mode = std::ios::trunc) {
    std::ofstream(folder_ / name, std::ios::out | mode) << text;
  }
  // Puts a new link in place at once, as tools that set the zone do.
  void Relink(const std::string& target) {
    fs::create_symlink(target, folder_ / "localtime.new");
    fs::rename(folder_ / "localtime.new", folder_ / "localtime");
  }
  std::string ZoneFile() const { return (folder_ / "localtime").string(); }
  // Whether a loop polling `fd` would wake within the time.
  static bool Wakes(int fd, int withinMs = 1000) {
    pollfd ready{fd, POLLIN, 0};
    return poll(&ready, 1, withinMs) == 1;
  }

  fs::path folder_;
};

TEST_F(TimeZoneWatchTest, ReportsAChangeOnlyOnceItHappened) {
  os::TimeZoneWatch watch(ZoneFile());
  EXPECT_TRUE(watch.Changed()) << "the zone has not been read yet";
  EXPECT_FALSE(watch.Changed());
  Write("other", "another file in the same folder");
  Write("zones/B", "a zone file not linked", std::ios::app);
  EXPECT_FALSE(watch.Changed());
}

TEST_F(TimeZoneWatchTest, FollowsTheFileThroughEveryKindOfChange) {
  fs::create_directory(folder_ / "zones2");
  Write("zones2/A", "first zone, elsewhere");
  os::TimeZoneWatch watch(ZoneFile());
  watch.Changed();
  const auto link = [&](const std::string& name, const std::string& target) {
    fs::create_symlink(target, folder_ / (name + ".new"));
    fs::rename(folder_ / (name + ".new"), folder_ / name);
  };
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"linked to another zone", [&] { Relink("zones/B"); }},
      // The watch must have followed the link: B is now the zone.
      {"linked file written in place", [&] { Write("zones/B", " updated", std::ios::app); }},
      {"linked file replaced",
       [&] {
         Write("zones/B.new", "second zone, new rules");
         fs::rename(folder_ / "zones/B.new", folder_ / "zones/B");
       }},
      {"the replacement written in place", [&] { Write("zones/B", " again", std::ios::app); }},
      {"linked through a second link",
       [&] {
         link("middle", "zones/A");
         Relink("middle");
       }},
      {"the second link turned elsewhere", [&] { link("middle", "zones/B"); }},
      {"linked through a folder's link",
       [&] {
         link("folder", "zones");
         Relink("folder/A");
       }},
      {"the folder's link turned elsewhere", [&] { link("folder", "zones2"); }},
      {"the file behind the folder's new link written", [&] { Write("zones2/A", " edited", std::ios::app); }},
      {"link removed", [&] { fs::remove(folder_ / "localtime"); }},
      {"link made again", [&] { fs::create_symlink("zones/A", folder_ / "localtime"); }},
      {"a plain file in the link's place",
       [&] {
         Write("localtime.new", "a copied zone");
         fs::rename(folder_ / "localtime.new", folder_ / "localtime");
       }},
      {"that file written in place", [&] { Write("localtime", " edited", std::ios::app); }},
  };
  for (const auto& [what, change] : changes) {
    change();
    EXPECT_TRUE(watch.Changed()) << what;
    EXPECT_FALSE(watch.Changed()) << what << ", asked again";
  }
}

TEST_F(TimeZoneWatchTest, SeesItsFolderGoAndComeBack) {
  os::TimeZoneWatch watch(ZoneFile());
  watch.Changed();
  const fs::path moved = folder_.string() + ".moved";
  fs::rename(folder_, moved);
  EXPECT_TRUE(watch.Changed());
  fs::create_directory(folder_);
  EXPECT_TRUE(watch.Changed());
  fs::create_symlink(moved / "zones/A", folder_ / "localtime");
  EXPECT_TRUE(watch.Changed());
  Write("zones/A", " in the moved folder", std::ios::app);
  EXPECT_FALSE(watch.Changed()) << "a file no longer on the way";
  std::ofstream(moved / "zones/A", std::ios::app) << " edited";
  EXPECT_TRUE(watch.Changed()) << "the file the new link names";
  fs::remove_all(moved);
}

// A loop that polls the watch wakes on a change and passes it on with Notice.
TEST_F(TimeZoneWatchTest, InALoopReportsWhatTheLoopNoticed) {
  os::TimeZoneWatch watch(ZoneFile());
  const int fd = watch.StartPolling();
  ASSERT_GE(fd, 0);
  EXPECT_TRUE(watch.Changed()) << "the zone has not been read yet";
  EXPECT_FALSE(watch.Changed());
  Write("other", "another file in the same folder");
  ASSERT_TRUE(Wakes(fd));
  watch.Notice();
  EXPECT_FALSE(watch.Changed());
  EXPECT_FALSE(Wakes(fd, 0)) << "Notice took the report";

  Relink("zones/B");
  ASSERT_TRUE(Wakes(fd));
  watch.Notice();
  EXPECT_TRUE(watch.Changed());
  EXPECT_FALSE(watch.Changed());
  Write("zones/B", " updated", std::ios::app);
  ASSERT_TRUE(Wakes(fd)) << "the watch follows the new link";
  watch.Notice();
  EXPECT_TRUE(watch.Changed());

  // Once no loop polls it, the watch reads the kernel's reports itself.
  watch.StopPolling();
  Relink("zones/A");
  EXPECT_TRUE(watch.Changed());
  EXPECT_FALSE(watch.Changed());
}

// Links that lead round in a circle cannot be followed to a zone file.
TEST_F(TimeZoneWatchTest, LooksEveryTimeWhenItCannotWatch) {
  fs::create_symlink("loop2", folder_ / "loop1");
  fs::create_symlink("loop1", folder_ / "loop2");
  {
    Relink("loop1");
    os::TimeZoneWatch circle(ZoneFile());
    EXPECT_EQ(circle.StartPolling(), -1);
    for (int call = 0; call < 3; ++call) EXPECT_TRUE(circle.Changed()) << call;
  }

  // Giving up while a loop polls must not leave the descriptor readable.
  Relink("zones/A");
  os::TimeZoneWatch watch(ZoneFile());
  const int fd = watch.StartPolling();
  ASSERT_GE(fd, 0);
  watch.Changed();
  Relink("loop1");
  for (int round = 0; round < 3 && Wakes(fd, 0); ++round) watch.Notice();
  EXPECT_TRUE(watch.Changed());
  Write("zones/A", " edited", std::ios::app);
  Write("other", "another file in the same folder");
  for (int round = 0; round < 3 && Wakes(fd, 0); ++round) watch.Notice();
  EXPECT_FALSE(Wakes(fd, 0)) << "a loop would be kept awake";
  EXPECT_TRUE(watch.Changed());
  watch.StopPolling();
}

TEST(TimeLocalClockZone, TheSystemZoneComesBackWhenTzGoesAway) {
  testing_support::ScopedEnvironment environment;
  environment.Set("TZ", "<+0530>-5:30");
  os::ReadLocalTime();
  environment.Set("TZ", std::nullopt);
  const os::LocalTime read = os::ReadLocalTime();
  tzset();
  const time_t now = time(nullptr);
  tm expected{};
  localtime_r(&now, &expected);
  const int minutes = (read.hour * 60 + read.minute) - (expected.tm_hour * 60 + expected.tm_min);
  // The same minute, or the one before if it turned in between.
  EXPECT_TRUE(minutes == 0 || minutes == -1 || minutes == 24 * 60 - 1) << minutes;
}

}  // namespace
