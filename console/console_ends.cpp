#include "console.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

// The console's two ends on the process's descriptors 0 and 1. The library's
// own standard streams would do, but they take EAGAIN on a non-blocking
// descriptor for a failure and a read error for the end of input; here a
// descriptor that is not ready is waited for, and a failure is given with
// its errno.

namespace {

// Waits until `descriptor` is ready for `events`; false, with errno set,
// if it cannot be waited for.
bool waitUntilReady(int descriptor, short events) {
  pollfd watched{descriptor, events, 0};
  while (poll(&watched, 1, -1) < 0) {
    if (errno != EINTR) {
      return false;
    }
  }
  return true;
}

// True when a call that failed with `error` on `descriptor` should be made
// again: it was interrupted, or the descriptor was not ready and now is.
bool tryAgain(int error, int descriptor, short events) {
  bool notReadyYet = error == EAGAIN || error == EWOULDBLOCK;
  return error == EINTR || (notReadyYet && waitUntilReady(descriptor, events));
}

long readStandardInput(char* into, std::size_t room) {
  for (;;) {
    ssize_t got = read(STDIN_FILENO, into, room);
    if (got >= 0) {
      return got;
    }
    if (!tryAgain(errno, STDIN_FILENO, POLLIN)) {
      return -errno;
    }
  }
}

int writeStandardOutput(const char* data, std::size_t length) {
  const char* end = data + length;
  while (data < end) {
    ssize_t written = write(STDOUT_FILENO, data, static_cast<std::size_t>(end - data));
    if (written >= 0) {
      data += written;
    } else if (!tryAgain(errno, STDOUT_FILENO, POLLOUT)) {
      return errno;
    }
  }
  return 0;
}

}  // namespace

void connectConsole() { connectConsoleTo({readStandardInput, writeStandardOutput}); }
