#include "os/TimeZoneWatch.h"

#include <limits.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <deque>
#include <string_view>
#include <utility>

namespace os {

namespace {

// What puts another file under a name, seen from its folder, and the folder
// itself going away (only these: a loop polling the watch wakes for every
// file of the folder).
constexpr std::uint32_t kFolderEvents =
    IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;
// What changes a file's content or takes it away, seen from the file itself.
constexpr std::uint32_t kFileEvents = IN_MODIFY | IN_CLOSE_WRITE | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF;
// The kernel follows at most 40 links in one path.
constexpr int kMaxLinks = 40;

std::deque<std::string> Components(std::string_view path) {
  std::deque<std::string> parts;
  for (std::size_t start = 0; start <= path.size();) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    if (end > start) parts.emplace_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

std::string Join(const std::string& folder, const std::string& name) {
  return folder == "/" ? "/" + name : folder + "/" + name;
}

std::string FolderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == 0 || slash == std::string::npos ? "/" : path.substr(0, slash);
}

}  // namespace

TimeZoneWatch::TimeZoneWatch(std::string zoneFile)
    : zoneFile_(std::move(zoneFile)), zoneFromVariable_(std::getenv("TZ") != nullptr) {
  fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (fd_ >= 0) Arm();
}

TimeZoneWatch::~TimeZoneWatch() {
  if (fd_ >= 0) close(fd_);
  // A reading of the time after this looks at the zone every time.
  fd_ = -1;
}

void TimeZoneWatch::GiveUp() {
  for (const Link& link : links_) inotify_rm_watch(fd_, link.watch);
  if (targetWatch_ >= 0) inotify_rm_watch(fd_, targetWatch_);
  links_.clear();
  targetWatch_ = -1;
  lost_ = true;
}

void TimeZoneWatch::Arm() {
  std::vector<int> before;
  for (const Link& link : links_) before.push_back(link.watch);
  if (targetWatch_ >= 0) before.push_back(targetWatch_);
  links_.clear();
  targetWatch_ = -1;
  const auto watchName = [&](const std::string& folder, const std::string& name) {
    const int watch = inotify_add_watch(fd_, folder.c_str(), kFolderEvents);
    if (watch >= 0) links_.push_back({watch, name});
    return watch >= 0;
  };
  // The path is walked as the kernel walks it: a link, in the middle or at
  // the end, is watched in its folder and replaced by what it names.
  std::deque<std::string> rest = Components(zoneFile_);
  std::string resolved = "/";
  int links = 0;
  bool watched = true;
  while (watched && !rest.empty()) {
    const std::string name = std::move(rest.front());
    rest.pop_front();
    if (name == ".") continue;
    if (name == "..") {
      resolved = FolderOf(resolved);
      continue;
    }
    const std::string path = Join(resolved, name);
    char target[PATH_MAX];
    const ssize_t length = readlink(path.c_str(), target, sizeof target - 1);
    if (length >= 0) {
      watched = watchName(resolved, name) && ++links <= kMaxLinks;
      const std::string_view linked(target, static_cast<std::size_t>(length));
      std::deque<std::string> parts = Components(linked);
      rest.insert(rest.begin(), parts.begin(), parts.end());
      if (linked.starts_with('/')) resolved = "/";
    } else if (errno == EINVAL) {
      resolved = path;  // a folder or the file itself
    } else if (errno == ENOENT || errno == ENOTDIR) {
      // Nothing there yet (the zone is UTC until it appears): its folder
      // sees it come.
      watched = watchName(resolved, name);
      resolved.clear();
      break;
    } else {
      watched = false;
    }
  }
  if (watched && !resolved.empty() && resolved != "/") {
    // The file itself: replaced in its folder, or written where it is.
    watched = watchName(FolderOf(resolved), resolved.substr(resolved.rfind('/') + 1));
    targetWatch_ = watched ? inotify_add_watch(fd_, resolved.c_str(), kFileEvents) : -1;
    watched = targetWatch_ >= 0;
  }
  // Watches of folders no longer on the way end; a folder still on it keeps
  // its watch, since adding one to the same folder gives the same number.
  for (const int watch : before)
    if (watch != targetWatch_ &&
        std::ranges::none_of(links_, [&](const Link& link) { return link.watch == watch; }))
      inotify_rm_watch(fd_, watch);
  // Where something cannot be watched, the zone is looked at every time.
  if (!watched) GiveUp();
}

bool TimeZoneWatch::Drain() {
  alignas(inotify_event) unsigned char buffer[4096];
  bool changed = false;
  for (;;) {
    const ssize_t count = read(fd_, buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) break;
    const auto end = static_cast<std::size_t>(count);
    for (std::size_t offset = 0; offset + sizeof(inotify_event) <= end;) {
      inotify_event event;
      std::memcpy(&event, buffer + offset, sizeof event);
      const std::size_t nameAt = offset + sizeof event;
      if (nameAt + event.len > end) break;
      const auto* name = reinterpret_cast<const char*>(buffer + nameAt);
      const std::string_view eventName(name, strnlen(name, event.len));
      // A lost report could have been ours; a folder on the way that goes
      // away takes the names in it along.
      const int watch = event.wd;
      const bool folderGone = (event.mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED)) != 0;
      changed = changed || (event.mask & IN_Q_OVERFLOW) || watch == targetWatch_ ||
                std::ranges::any_of(links_, [&](const Link& link) {
                  return link.watch == watch && (folderGone || eventName == link.name);
                });
      offset = nameAt + event.len;
    }
  }
  // The way may now lead elsewhere (a new link, a replaced file), so the
  // watches follow it.
  if (changed && !lost_) Arm();
  return changed;
}

void TimeZoneWatch::Notice() {
  // Once watching was given up the reports are still read, so that the
  // descriptor does not stay readable and keep a loop awake.
  if (fd_ >= 0 && Drain()) pending_ = true;
}

int TimeZoneWatch::StartPolling() {
  if (!Watching()) return -1;
  ++pollers_;
  return fd_;
}

void TimeZoneWatch::StopPolling() { pollers_ = std::max(pollers_ - 1, 0); }

bool TimeZoneWatch::Changed() {
  if (fd_ >= 0 && pollers_ == 0) Notice();
  if (!Watching()) return true;
  return std::exchange(pending_, false);
}

}  // namespace os
