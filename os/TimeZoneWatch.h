// Tells when the system's time zone may have changed, so that the time zone
// file is read again only then. Without it the C library looks at
// /etc/localtime (one stat through its symbolic links) on every reading of
// the local time; after a second asleep that lookup costs a tick more than
// drawing the new text does.
#pragma once

#include <string>
#include <vector>

namespace os {

class TimeZoneWatch {
 public:
  // Watches `zoneFile`, every link on the way to the file it names, and
  // that file, through inotify.
  explicit TimeZoneWatch(std::string zoneFile = "/etc/localtime");
  ~TimeZoneWatch();
  TimeZoneWatch(const TimeZoneWatch&) = delete;
  TimeZoneWatch& operator=(const TimeZoneWatch&) = delete;

  // True the first time, after a link on the way or the file was replaced,
  // re-linked, written, created or removed since the last call, and on every
  // call when the kernel cannot watch them all (then the caller looks every
  // time, as the C library would).
  bool Changed();
  // Whether TZ was set when the watch began. A running program's environment
  // is its own and this one never changes it, so the variable is looked up
  // once here instead of at every reading, where a desktop session's long
  // environment makes the lookup cost more than the rest of the reading.
  bool ZoneFromVariable() const { return zoneFromVariable_; }

  // For event loops that sleep in poll: the descriptor that becomes
  // readable on a change, or -1. While a loop polls it, the loop calls
  // Notice when it is readable, and Changed reports what Notice saw without
  // a system call. Each StartPolling that returned a descriptor is ended by
  // one StopPolling.
  int StartPolling();
  void Notice();
  void StopPolling();

 private:
  // One name in one folder on the way from the zone file to its target.
  struct Link {
    int watch;
    std::string name;
  };

  // Watches the folder of each name on the way for that name, and the last
  // file for its content; gives up watching when the kernel cannot.
  void Arm();
  // Reads the kernel's reports; true if one may concern the zone.
  bool Drain();
  void GiveUp();
  bool Watching() const { return fd_ >= 0 && !lost_; }

  std::string zoneFile_;
  bool zoneFromVariable_;
  int fd_ = -1;
  std::vector<Link> links_;
  int targetWatch_ = -1;
  bool lost_ = false;
  int pollers_ = 0;
  // A change not yet reported; at first the zone has not been read at all.
  bool pending_ = true;
};

}  // namespace os
