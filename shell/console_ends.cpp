#include "console.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <streambuf>

// The console's two ends on the process's descriptors 0 and 1. The library's
// own standard streams would do, but they take EAGAIN on a non-blocking
// descriptor for a failure and a read error for the end of input; here a
// descriptor that is not ready is waited for, and a failure keeps its errno
// (set again at every later call) for the console layer to report.
//
// Stream buffers are the one place this program derives a class: the
// standard library offers no other way to put bytes behind std::cin and
// std::cout.

namespace {

using Traits = std::char_traits<char>;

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

bool notReadyYet(int error) { return error == EAGAIN || error == EWOULDBLOCK; }

class DescriptorInput : public std::streambuf {
 public:
  explicit DescriptorInput(int descriptor) : descriptor_(descriptor) {
    char* start = buffer_.data() + putBack;
    setg(start, start, start);
  }

 protected:
  int_type underflow() override {
    if (gptr() < egptr()) {
      return Traits::to_int_type(*gptr());
    }
    if (error_ != 0) {
      errno = error_;
      return Traits::eof();
    }
    // Keep the last characters before the new ones, so that a few can be
    // put back across the refill.
    auto kept = std::min<std::ptrdiff_t>(gptr() - eback(), putBack);
    std::memmove(buffer_.data() + putBack - kept, gptr() - kept, static_cast<std::size_t>(kept));
    char* start = buffer_.data() + putBack;
    ssize_t got = fill(start, buffer_.size() - putBack);
    if (got <= 0) {
      setg(start - kept, start, start);
      return Traits::eof();
    }
    setg(start - kept, start, start + got);
    return Traits::to_int_type(*gptr());
  }

 private:
  static constexpr std::ptrdiff_t putBack = 4;

  // Reads what is there, waiting for it if need be: the count, 0 at the end
  // of input, or -1 after a failure (kept).
  ssize_t fill(char* into, std::size_t room) {
    for (;;) {
      ssize_t got = read(descriptor_, into, room);
      if (got >= 0) {
        return got;
      }
      int error = errno;
      if (error == EINTR || (notReadyYet(error) && waitUntilReady(descriptor_, POLLIN))) {
        continue;
      }
      error_ = errno;
      return -1;
    }
  }

  int descriptor_;
  int error_ = 0;
  std::array<char, 65536> buffer_{};
};

class DescriptorOutput : public std::streambuf {
 public:
  explicit DescriptorOutput(int descriptor) : descriptor_(descriptor) {
    setp(buffer_.data(), buffer_.data() + buffer_.size());
  }

 protected:
  int_type overflow(int_type c) override {
    if (!writePending()) {
      return Traits::eof();
    }
    if (!Traits::eq_int_type(c, Traits::eof())) {
      *pptr() = Traits::to_char_type(c);
      pbump(1);
    }
    return Traits::not_eof(c);
  }

  int sync() override { return writePending() ? 0 : -1; }

 private:
  // Writes out the buffer; false, with errno set, once a write has failed.
  bool writePending() {
    if (error_ != 0) {
      errno = error_;
      return false;
    }
    const char* next = pbase();
    while (next < pptr()) {
      ssize_t written = write(descriptor_, next, static_cast<std::size_t>(pptr() - next));
      if (written >= 0) {
        next += written;
        continue;
      }
      int error = errno;
      if (error == EINTR || (notReadyYet(error) && waitUntilReady(descriptor_, POLLOUT))) {
        continue;
      }
      error_ = errno;
      return false;
    }
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    return true;
  }

  int descriptor_;
  int error_ = 0;
  std::array<char, 65536> buffer_{};
};

}  // namespace

void connectConsole() {
  // Never destroyed: the library flushes std::cout at exit, after the
  // objects of this file would have gone.
  static auto* input = new DescriptorInput(STDIN_FILENO);
  static auto* output = new DescriptorOutput(STDOUT_FILENO);
  std::cin.rdbuf(input);
  std::cout.rdbuf(output);
}
