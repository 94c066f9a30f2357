#include "os/Memory.h"

#include <malloc.h>

namespace os {

void ReturnFreeMemory() { malloc_trim(0); }

}  // namespace os
