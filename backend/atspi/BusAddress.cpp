#include "backend/atspi/BusAddress.h"

namespace atspi {

namespace {

// One entry, "unix:key=value,key=value": a socket named once, with
// nothing that asks libdbus to do more than connect to it.
bool LocalSocket(std::string_view entry) {
  constexpr std::string_view kTransport = "unix:";
  if (!entry.starts_with(kTransport)) return false;
  for (const char c : entry)
    if (c <= ' ' || c > '~') return false;  // addresses are printable ASCII, escaped with %
  entry.remove_prefix(kTransport.size());
  int sockets = 0;
  while (!entry.empty()) {
    const std::string_view pair = entry.substr(0, entry.find(','));
    entry.remove_prefix(pair.size() == entry.size() ? pair.size() : pair.size() + 1);
    const std::size_t equals = pair.find('=');
    if (equals == std::string_view::npos || equals + 1 == pair.size()) return false;
    const std::string_view key = pair.substr(0, equals);
    if (key == "path" || key == "abstract") {
      ++sockets;
    } else if (key != "guid") {
      return false;
    }
  }
  return sockets == 1;
}

}  // namespace

std::optional<std::string> LocalSocketAddress(std::string_view addresses) {
  if (addresses.size() > kMaxBusAddress) return std::nullopt;
  while (!addresses.empty()) {
    const std::string_view entry = addresses.substr(0, addresses.find(';'));
    if (LocalSocket(entry)) return std::string(entry);
    addresses.remove_prefix(entry.size() == addresses.size() ? entry.size() : entry.size() + 1);
  }
  return std::nullopt;
}

}  // namespace atspi
