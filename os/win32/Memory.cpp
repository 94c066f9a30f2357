#include "os/Memory.h"

#include <malloc.h>

namespace os {

void ReturnFreeMemory() { _heapmin(); }

}  // namespace os
