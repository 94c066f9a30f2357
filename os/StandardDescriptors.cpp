#include "os/StandardDescriptors.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace os {

void OpenStandardDescriptors() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // A new descriptor takes the lowest free number, which is this one as
    // the lower ones are open by now. Without /dev/null nothing better can be
    // done than to go on as started.
    if (open("/dev/null", O_RDWR) < 0) return;
  }
}

}  // namespace os
