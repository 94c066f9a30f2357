#include "os/TimeZoneWatch.h"

#include <limits.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace os {

namespace {

// What puts another file under the name, seen from its folder (only these:
// a loop polling the watch wakes for every file of the folder).
constexpr std::uint32_t kFolderEvents =
    IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF;
// What changes a file's content or takes it away, seen from the file itself.
constexpr std::uint32_t kFileEvents = IN_MODIFY | IN_CLOSE_WRITE | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF;

std::string FolderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

TimeZoneWatch::TimeZoneWatch(std::string zoneFile) : zoneFile_(std::move(zoneFile)) {
  const auto slash = zoneFile_.rfind('/');
  zoneName_ = slash == std::string::npos ? zoneFile_ : zoneFile_.substr(slash + 1);
  fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (fd_ < 0) return;
  folderWatch_ = inotify_add_watch(fd_, FolderOf(zoneFile_).c_str(), kFolderEvents | IN_ONLYDIR);
  if (folderWatch_ < 0) {
    close(fd_);
    fd_ = -1;
    return;
  }
  Arm();
}

TimeZoneWatch::~TimeZoneWatch() {
  if (fd_ >= 0) close(fd_);
}

void TimeZoneWatch::Arm() {
  if (targetWatch_ >= 0) inotify_rm_watch(fd_, targetWatch_);
  targetWatch_ = -1;
  // A missing file means the zone is UTC until one appears, which the
  // folder's watch sees.
  char target[PATH_MAX];
  if (realpath(zoneFile_.c_str(), target) == nullptr) return;
  targetWatch_ = inotify_add_watch(fd_, target, kFileEvents);
}

bool TimeZoneWatch::Drain() {
  alignas(inotify_event) char buffer[4096];
  bool changed = false;
  for (;;) {
    const ssize_t count = read(fd_, buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) break;
    for (ssize_t offset = 0; offset + static_cast<ssize_t>(sizeof(inotify_event)) <= count;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + offset);
      const bool aboutTheFile = event->len > 0 && std::strcmp(event->name, zoneName_.c_str()) == 0;
      // A lost event could have been ours.
      if ((event->mask & IN_Q_OVERFLOW) || event->wd == targetWatch_ ||
          (event->wd == folderWatch_ && aboutTheFile))
        changed = true;
      // Once the folder is gone or moved, its name can no longer be watched;
      // the descriptor stays open so that a loop polling it is not misled.
      if (event->wd == folderWatch_ && (event->mask & (IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF)))
        lost_ = true;
      offset += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
  // The file may now be another one (a new link, a replaced file), so the
  // watch follows it.
  if (changed && !lost_) Arm();
  return changed;
}

void TimeZoneWatch::Notice() {
  if (Watching() && Drain()) pending_ = true;
}

int TimeZoneWatch::StartPolling() {
  polled_ = Watching();
  return polled_ ? fd_ : -1;
}

bool TimeZoneWatch::Changed() {
  if (Watching() && !polled_) Notice();
  if (!Watching()) return true;
  const bool changed = pending_;
  pending_ = false;
  return changed;
}

}  // namespace os
