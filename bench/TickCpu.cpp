// Loaded into a program with LD_PRELOAD, writes the processor time of each
// of its ticks, one line each, to $TICK_CPU_OUT: a tick is the time from
// the return of a wait in poll that timed out after at least 100 ms to the
// program's next such wait. The second figure is the part up to the first
// writev (what the program does before Xlib sends its requests). In
// nanoseconds of the thread's CPU clock, so the machine's other work does
// not count, and two programs run side by side compare in one run.
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/uio.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

using PollFunction = int (*)(pollfd*, nfds_t, int);
using WritevFunction = ssize_t (*)(int, const iovec*, int);

constexpr int kLongWaitMs = 100;

long long tickStart = -1;
long long firstWrite = -1;
int out = -1;

long long ThreadCpuNs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return now.tv_sec * 1000000000LL + now.tv_nsec;
}

void Record(long long end) {
  if (out < 0) {
    const char* path = std::getenv("TICK_CPU_OUT");
    out = open(path != nullptr ? path : "/dev/null", O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  }
  char line[64];
  const int length = std::snprintf(line, sizeof line, "%lld %lld\n", end - tickStart,
                                   firstWrite < 0 ? -1 : firstWrite - tickStart);
  if (length > 0 && write(out, line, static_cast<std::size_t>(length)) < 0) return;
}

}  // namespace

extern "C" ssize_t writev(int fd, const iovec* vectors, int count) {
  static const auto next = reinterpret_cast<WritevFunction>(dlsym(RTLD_NEXT, "writev"));
  if (tickStart >= 0 && firstWrite < 0) firstWrite = ThreadCpuNs();
  return next(fd, vectors, count);
}

extern "C" int poll(pollfd* fds, nfds_t count, int timeoutMs) {
  static const auto next = reinterpret_cast<PollFunction>(dlsym(RTLD_NEXT, "poll"));
  if (timeoutMs < kLongWaitMs) return next(fds, count, timeoutMs);
  if (tickStart >= 0) Record(ThreadCpuNs());
  const int ready = next(fds, count, timeoutMs);
  tickStart = ready == 0 ? ThreadCpuNs() : -1;
  firstWrite = -1;
  return ready;
}
