#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "console_ends.h"
#include "line_editor.h"

// The console's ends on the process's descriptors 0, 1 and 2. The library's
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

long readDescriptor(int descriptor, char* into, std::size_t room) {
  for (;;) {
    ssize_t got = read(descriptor, into, room);
    if (got >= 0) {
      return got;
    }
    if (!tryAgain(errno, descriptor, POLLIN)) {
      return -errno;
    }
  }
}

int writeDescriptor(int descriptor, const char* data, std::size_t length) {
  const char* end = data + length;
  while (data < end) {
    ssize_t written = write(descriptor, data, static_cast<std::size_t>(end - data));
    if (written >= 0) {
      data += written;
    } else if (!tryAgain(errno, descriptor, POLLOUT)) {
      return errno;
    }
  }
  return 0;
}

long readStandardInput(char* into, std::size_t room) {
  return readDescriptor(STDIN_FILENO, into, room);
}

int writeStandardOutput(const char* data, std::size_t length) {
  return writeDescriptor(STDOUT_FILENO, data, length);
}

int writeStandardError(const char* data, std::size_t length) {
  return writeDescriptor(STDERR_FILENO, data, length);
}

// A person at a terminal that can move its cursor; a script, a pipe or
// TERM=dumb gets the plain ends, byte for byte as typed.
bool atEditingTerminal() {
  const char* terminal = std::getenv("TERM");
  return isatty(STDIN_FILENO) == 1 && isatty(STDOUT_FILENO) == 1 && terminal != nullptr &&
         *terminal != '\0' && std::strcmp(terminal, "dumb") != 0;
}

}  // namespace

ConsoleEnds processEnds() {
  ConsoleEnds plain{readStandardInput, writeStandardOutput, writeStandardError};
  return atEditingTerminal() ? lineEditorEnds(plain) : plain;
}
