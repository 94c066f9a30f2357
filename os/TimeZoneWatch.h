// Tells when the system's time zone may have changed, so that the time zone
// file is read again only then. Without it the C library looks at
// /etc/localtime (one stat through its symbolic links) on every reading of
// the local time; after a second asleep that lookup costs a tick more than
// drawing the new text does.
#pragma once

#include <string>

namespace os {

class TimeZoneWatch {
 public:
  // Watches `zoneFile` (and the file it links to) through inotify.
  explicit TimeZoneWatch(std::string zoneFile = "/etc/localtime");
  ~TimeZoneWatch();
  TimeZoneWatch(const TimeZoneWatch&) = delete;
  TimeZoneWatch& operator=(const TimeZoneWatch&) = delete;

  // True the first time, after the zone file was replaced, re-linked,
  // written, created or removed since the last call, and on every call when
  // the kernel cannot watch it (then the caller looks every time, as before).
  bool Changed();

  // For an event loop that sleeps in poll: the descriptor that becomes
  // readable on a change, or -1. Until StopPolling the loop calls Notice
  // when it is readable, and Changed reports what Notice saw without a
  // system call.
  int StartPolling();
  void Notice();
  void StopPolling() { polled_ = false; }

 private:
  // Watches the file's folder for its name and the file it resolves to for
  // its content; a change of either may mean another zone.
  void Arm();
  // Reads the kernel's reports; true if one may concern the zone.
  bool Drain();
  bool Watching() const { return fd_ >= 0 && !lost_; }

  std::string zoneFile_;
  std::string zoneName_;
  int fd_ = -1;
  int folderWatch_ = -1;
  int targetWatch_ = -1;
  bool lost_ = false;
  bool polled_ = false;
  // A change not yet reported; at first the zone has not been read at all.
  bool pending_ = true;
};

// The watch on the system's zone that ReadLocalTime consults.
TimeZoneWatch& SystemTimeZone();

}  // namespace os
