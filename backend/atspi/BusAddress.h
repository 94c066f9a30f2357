// Which bus addresses the bridge connects to. An address comes from the
// environment, from the session bus's accessibility service or from any X
// client (the root window's AT_SPI_BUS), and libdbus would follow any of its
// transports: `unixexec:` runs a command, `autolaunch:` starts a bus, `tcp:`
// leaves the machine. Only a local socket is taken: the first `unix:` entry
// of the list that names a `path=` or an `abstract=` name, alone, as libdbus
// must not fall back to the entries after it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace atspi {

// An address is a short string; a longer one is not taken.
inline constexpr std::size_t kMaxBusAddress = 4096;

std::optional<std::string> LocalSocketAddress(std::string_view addresses);

}  // namespace atspi
