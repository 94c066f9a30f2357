// Reading the time zone again without ever waiting on its file. tzset opens
// that file and waits for as long as the open takes: for ever where a FIFO
// stands in its place, and the clock would freeze with it.
#pragma once

namespace os {

// Has the C library read the time zone again (tzset) when its file (TZ's,
// else /etc/localtime, through their links) is a regular one or is not
// there (the zone is then UTC, or TZ's rule). Anything else, a FIFO or a
// device, is not opened: the zone read last stays, and standard error says
// so once.
void RefreshTimeZone();

// Whether RefreshTimeZone had a zone read. Until then the time is shown in
// UTC without asking the C library, whose first conversion would read the
// file.
bool TimeZoneRead();

}  // namespace os
