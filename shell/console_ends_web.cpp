#include "console.h"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <iostream>
#include <streambuf>

// The console's two ends in the WebAssembly build. The JavaScript side
// (web/module_ends.js) is the page's terminal, or under node the process's
// standard input and output.
//
// A read waits for the next typed line through Asyncify: the module
// unwinds to the browser's event loop and resumes when the line comes. A
// worker blocking with Atomics.wait would need SharedArrayBuffer, and that
// needs cross-origin isolation headers that a plain static file server does
// not send; this way the page works from any server.

// Stream buffers are the one place this program derives a class: the
// standard library offers no other way to put bytes behind std::cin and
// std::cout.

namespace {

// Fills `buffer` with up to `capacity` bytes of input: the count, 0 at the
// end of input, or minus the errno value of a failed read.
EM_ASYNC_JS(int, waitForInput, (char* buffer, int capacity),
            { return Module.skyquellRead(buffer, capacity); });

// Hands `length` bytes to the terminal; 0, or the errno value of a failure.
EM_JS(int, sendOutput, (const char* data, int length),
      { return Module.skyquellWrite(data, length); });

struct LineInput final : std::streambuf {
  static constexpr std::ptrdiff_t putBack = 4;
  std::array<char, 4096> buffer{};
  int error = 0;  // of the first failed read, set again at every later one

  LineInput() {
    char* start = buffer.data() + putBack;
    setg(start, start, start);
  }

  int_type underflow() override {
    if (gptr() < egptr()) {
      return traits_type::to_int_type(*gptr());
    }
    if (error != 0) {
      errno = error;
      return traits_type::eof();
    }
    // Keep the last characters before the new ones, so that a few can be
    // put back across the refill.
    auto kept = std::min<std::ptrdiff_t>(gptr() - eback(), putBack);
    std::memmove(buffer.data() + putBack - kept, gptr() - kept, static_cast<std::size_t>(kept));
    char* start = buffer.data() + putBack;
    int count = waitForInput(start, static_cast<int>(buffer.size()) - putBack);
    if (count <= 0) {
      if (count < 0) {
        error = -count;
        errno = error;
      }
      setg(start - kept, start, start);
      return traits_type::eof();
    }
    setg(start - kept, start, start + count);
    return traits_type::to_int_type(*gptr());
  }
};

// Buffered up to each flush. The console flushes at every end of line and
// before every read, so a prompt without a newline shows at once, while a
// long table crosses to JavaScript in few large pieces.
struct TerminalOutput final : std::streambuf {
  std::array<char, 16384> buffer{};
  int error = 0;  // of the first failed write, set again at every later one

  TerminalOutput() { setp(buffer.data(), buffer.data() + buffer.size()); }

  bool send() {
    if (error != 0) {
      errno = error;
      return false;
    }
    auto length = static_cast<int>(pptr() - pbase());
    setp(buffer.data(), buffer.data() + buffer.size());
    if (length > 0) {
      error = sendOutput(buffer.data(), length);
      errno = error;
    }
    return error == 0;
  }

  int_type overflow(int_type c) override {
    if (!send()) {
      return traits_type::eof();
    }
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      sputc(traits_type::to_char_type(c));
    }
    return traits_type::not_eof(c);
  }

  int sync() override { return send() ? 0 : -1; }
};

}  // namespace

void connectConsole() {
  // Never destroyed: std::cout is flushed after static destructors have
  // run, and must still find its buffer then.
  static auto* input = new LineInput;
  static auto* output = new TerminalOutput;
  std::cin.rdbuf(input);
  std::cout.rdbuf(output);
}
