// A time zone file that cannot be opened without waiting, a FIFO in its
// place, never stops the clock: the zone it had stays, or UTC when it had
// none yet, and standard error says so once. TZ names the file in a
// temporary folder, as /etc/localtime is named without it. Each case runs
// in a process of its own, as a clock starting afresh, and fails when it has
// not ended within seconds instead of waiting with it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

#include "os/LocalTime.h"

namespace fs = std::filesystem;

namespace {

constexpr int kIndiaMinutes = 5 * 60 + 30;
constexpr unsigned kDeadlineSeconds = 10;
// One line, naming the file.
constexpr const char* kOneNotice = "^clock: [^\n]*localtime[^\n]*\n$";

// A zone of one rule, +05:30 all year, in the first version of the format.
std::string IndiaZone() {
  std::string bytes = "TZif" + std::string(16, '\0');
  const auto add = [&](std::initializer_list<unsigned> fields) {
    for (const unsigned field : fields)
      for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>(field >> shift & 0xff);
  };
  add({0, 0, 0, 0, 1, 4});  // one type and its 4-byte name, nothing else
  add({kIndiaMinutes * 60});
  bytes += std::string("\0\0IST\0", 6);  // standard time, its name at 0
  return bytes;
}

// How many minutes ahead of UTC the clock reads; one more when a minute
// turned meanwhile.
int MinutesAheadOfUtc() {
  const time_t before = time(nullptr);
  const os::LocalTime read = os::ReadLocalTime();
  const int utc = static_cast<int>(before / 60 % (24 * 60));
  return (read.hour * 60 + read.minute - utc + 24 * 60) % (24 * 60);
}

// A folder with zones/India, and "localtime", which TZ names.
class ZoneFolder {
 public:
  ZoneFolder() {
    std::string pattern = (fs::temp_directory_path() / "zone-file-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
    fs::create_directory(path_ / "zones");
    std::ofstream(path_ / "zones/India", std::ios::binary) << IndiaZone();
  }
  ~ZoneFolder() { fs::remove_all(path_); }
  ZoneFolder(const ZoneFolder&) = delete;
  ZoneFolder& operator=(const ZoneFolder&) = delete;

  void NameInTz(const std::string& name) const { setenv("TZ", (":" + (path_ / name).string()).c_str(), 1); }
  // Puts a FIFO or a link to a zone in the place of "localtime" at once.
  void LocaltimeAsFifo() const {
    if (mkfifo((path_ / "localtime.new").c_str(), 0600) != 0) std::abort();
    fs::rename(path_ / "localtime.new", path_ / "localtime");
  }
  void LocaltimeAsLink(const std::string& target) const {
    fs::create_symlink(target, path_ / "localtime.new");
    fs::rename(path_ / "localtime.new", path_ / "localtime");
  }

 private:
  fs::path path_;
};

// Each reading is `expected` minutes ahead of UTC, else says what it was.
bool ReadsAhead(int expected, const char* when) {
  for (int reading = 0; reading < 3; ++reading) {
    const int ahead = MinutesAheadOfUtc();
    if (ahead != expected && ahead != expected + 1) {
      std::fprintf(stderr, "%s: %d minutes ahead of UTC, not %d\n", when, ahead, expected);
      return false;
    }
  }
  return true;
}

// Ends the process with the case's outcome, or at the deadline when it waits.
[[noreturn]] void RunWithinDeadline(bool (*run)()) {
  std::signal(SIGALRM, [](int) {
    constexpr char kWaiting[] = "still reading the time when the deadline came\n";
    (void)!write(STDERR_FILENO, kWaiting, sizeof kWaiting - 1);
    _exit(2);
  });
  alarm(kDeadlineSeconds);
  const bool passed = run();
  std::_Exit(passed ? 0 : 1);
}

bool KeepsTheZoneItHad() {
  ZoneFolder folder;
  folder.NameInTz("zones/India");
  if (!ReadsAhead(kIndiaMinutes, "a zone file")) return false;
  folder.LocaltimeAsFifo();
  folder.NameInTz("localtime");
  return ReadsAhead(kIndiaMinutes, "a FIFO after a zone");
}

bool ShowsUtcUntilAZoneIsThere() {
  ZoneFolder folder;
  folder.LocaltimeAsFifo();
  folder.NameInTz("localtime");
  if (!ReadsAhead(0, "a FIFO from the start")) return false;
  folder.LocaltimeAsLink("zones/India");
  return ReadsAhead(kIndiaMinutes, "a link to a zone in the FIFO's place");
}

// Each case starts a fresh process of this program, which runs only it.
class TimeZoneFileTest : public testing::Test {
 protected:
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(TimeZoneFileTest, AFifoKeepsTheZoneTheClockHad) {
  EXPECT_EXIT(RunWithinDeadline(KeepsTheZoneItHad), testing::ExitedWithCode(0), kOneNotice);
}

TEST_F(TimeZoneFileTest, AFifoAtStartShowsUtcUntilAZoneFileIsThere) {
  EXPECT_EXIT(RunWithinDeadline(ShowsUtcUntilAZoneIsThere), testing::ExitedWithCode(0), kOneNotice);
}

}  // namespace
