#include "app/LocalClock.h"

#include <utility>

LocalClock::LocalClock(backend::Backend& backend, std::string zoneFile)
    : backend_(backend), zone_(std::move(zoneFile)) {
  const int zoneFd = zone_.StartPolling();
  if (zoneFd < 0) return;
  // A new zone needs no event: the next reading of the time uses it.
  source_ = backend_.AddWakeSource(zoneFd, [this] { zone_.Notice(); });
  // A loop that cannot wait on the watch leaves it to look for itself.
  if (source_ == 0) zone_.StopPolling();
}

LocalClock::~LocalClock() {
  if (source_ == 0) return;
  backend_.RemoveWakeSource(source_);
  zone_.StopPolling();
}
