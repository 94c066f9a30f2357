// The clock at rest under Wine: it wakes for its tick about once a second
// and takes no CPU in between, as the kernel counts for the Linux process
// that runs clock.exe.
#include <dirent.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "tests/wine/WineClockFixture.h"

namespace winetest {
namespace {

constexpr auto kWatched = 10s;
// Under Wine one tick is some twenty context switches, since every call to
// the Wine server waits for its answer: the wake-ups are counted as the
// samples in which the count moved. A sample is short against the second
// between ticks, so that each tick's work falls into a sample of its own.
constexpr auto kSample = 20ms;

std::string ProcFile(pid_t process, const std::string& name) {
  std::ifstream file("/proc/" + std::to_string(process) + "/" + name);
  return {std::istreambuf_iterator<char>(file), {}};
}

// The process that runs clock.exe, which Wine names by the Windows
// program's path: the launched one, which Wine's launchers become through
// exec, or one it started.
std::optional<pid_t> ClockProcess(pid_t process) {
  const std::string command = ProcFile(process, "cmdline");
  const std::string program = command.substr(0, command.find('\0'));
  if (program.ends_with("clock.exe")) return process;
  std::istringstream children(ProcFile(process, "task/" + std::to_string(process) + "/children"));
  for (pid_t child; children >> child;)
    if (const auto found = ClockProcess(child)) return found;
  return std::nullopt;
}

struct Activity {
  long switches = 0;  // voluntary and involuntary, of all the threads
  long cpuTicks = 0;  // user and system time
};

Activity ActivityOf(pid_t process) {
  Activity activity;
  const std::string tasks = "/proc/" + std::to_string(process) + "/task";
  if (DIR* folder = opendir(tasks.c_str())) {
    while (const dirent* entry = readdir(folder)) {
      if (entry->d_name[0] == '.') continue;
      std::istringstream status(ProcFile(process, "task/" + std::string(entry->d_name) + "/status"));
      for (std::string line; std::getline(status, line);)
        if (line.find("ctxt_switches:") != std::string::npos)
          activity.switches += std::stol(line.substr(line.find(':') + 1));
    }
    closedir(folder);
  }
  // The fields after the command's closing parenthesis; utime and stime
  // are the 12th and 13th of them.
  const std::string stat = ProcFile(process, "stat");
  std::istringstream fields(stat.substr(stat.rfind(')') + 1));
  std::string field;
  for (int i = 1; i <= 11; ++i) fields >> field;
  long user = 0, system = 0;
  fields >> user >> system;
  activity.cpuTicks = user + system;
  return activity;
}

TEST_F(WineClockTest, AtRestItWakesAboutOnceASecondAndTakesNoCpuBetweenTicks) {
  ASSERT_NE(StartClock(), 0u);
  const std::optional<pid_t> clock = ClockProcess(program_->Pid());
  ASSERT_TRUE(clock) << "no process runs clock.exe";
  // Past the start and the first tick.
  std::this_thread::sleep_for(1500ms);
  const Activity first = ActivityOf(*clock);
  Activity last = first;
  int wakeUps = 0;
  bool wasAwake = false;
  for (const auto end = std::chrono::steady_clock::now() + kWatched;
       std::chrono::steady_clock::now() < end;) {
    std::this_thread::sleep_for(kSample);
    const Activity now = ActivityOf(*clock);
    // A tick's work that spans two samples is one wake-up.
    const bool awake = now.switches != last.switches;
    wakeUps += awake && !wasAwake;
    wasAwake = awake;
    last = now;
  }
  // One tick a second, give or take one at either end of the watch; a few
  // more for a tick whose work a quiet sample splits, or a message Wine
  // sends on its own. A timer twice as fast would pass the upper bound.
  const int seconds = static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(kWatched).count());
  EXPECT_GE(wakeUps, seconds - 1) << (last.switches - first.switches) << " context switches";
  EXPECT_LE(wakeUps, seconds + seconds / 2) << (last.switches - first.switches) << " context switches";
  // A tick takes a few milliseconds here; a program that spun between ticks
  // without ever sleeping would take the whole time.
  const double cpuSeconds =
      static_cast<double>(last.cpuTicks - first.cpuTicks) / static_cast<double>(sysconf(_SC_CLK_TCK));
  EXPECT_LT(cpuSeconds, 0.05 * seconds);
}

}  // namespace
}  // namespace winetest
