#include "os/TimeZoneFile.h"

#include <sys/stat.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace os {

namespace {

bool gZoneRead = false;

// Whether opening the file cannot wait: a regular file, or none at all. The
// check follows the links, as the open does.
bool OpensAtOnce(const std::string& file) {
  struct stat status {};
  return file.empty() || stat(file.c_str(), &status) != 0 || S_ISREG(status.st_mode);
}

// The file the C library reads the time zone from: TZ's (without a leading
// ':', in TZDIR or the zone folder when relative), else /etc/localtime;
// empty when TZ names none.
std::string TimeZoneFile() {
  const char* variable = std::getenv("TZ");
  if (variable == nullptr) return "/etc/localtime";
  std::string_view zone = *variable == '\0' ? "Universal" : variable;
  if (zone.starts_with(':')) zone.remove_prefix(1);
  if (zone.empty() || zone.starts_with('/')) return std::string(zone);
  const char* folder = std::getenv("TZDIR");
  return std::string(folder != nullptr && *folder != '\0' ? folder : "/usr/share/zoneinfo") + "/" +
         std::string(zone);
}

}  // namespace

void RefreshTimeZone() {
  static bool told = false;
  // With TZ set, the C library reads a file only for a new value: the same
  // one needs no look at the file.
  static std::optional<std::string> readVariable;
  const char* variable = std::getenv("TZ");
  if (gZoneRead && variable != nullptr && readVariable == variable) return;
  const std::string file = TimeZoneFile();
  if (OpensAtOnce(file)) {
    tzset();
    gZoneRead = true;
    readVariable = variable != nullptr ? std::optional<std::string>(variable) : std::nullopt;
  } else if (!told) {
    told = true;
    std::fprintf(stderr, "clock: the time zone file %s is not a regular file; the clock keeps %s\n",
                 file.c_str(), gZoneRead ? "the time zone it had" : "UTC");
  }
}

bool TimeZoneRead() { return gZoneRead; }

}  // namespace os
