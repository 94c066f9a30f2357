// The process's memory as the system sees it.
#pragma once

namespace os {

// Gives the free pages inside the heap back to the system. Start-up frees
// much that was only needed once (the font database, the description's
// text); without this the pages stay counted against the program.
void ReturnFreeMemory();

}  // namespace os
