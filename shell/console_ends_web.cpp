#include "console.h"

#include <emscripten.h>

#include <array>
#include <cerrno>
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

namespace {

// Fills `buffer` with up to `capacity` bytes of input; 0 at the end of input.
EM_ASYNC_JS(int, waitForInput, (char* buffer, int capacity),
            { return Module.skyquellRead(buffer, capacity); });

// Hands `length` bytes to the terminal; 0, or the errno value of a failure.
EM_JS(int, sendOutput, (const char* data, int length),
      { return Module.skyquellWrite(data, length); });

struct LineInput final : std::streambuf {
  std::array<char, 4096> buffer{};

  int_type underflow() override {
    int count = waitForInput(buffer.data(), static_cast<int>(buffer.size()));
    if (count <= 0) {
      return traits_type::eof();
    }
    setg(buffer.data(), buffer.data(), buffer.data() + count);
    return traits_type::to_int_type(buffer[0]);
  }
};

// Buffered up to each flush. The console flushes at every end of line and
// before every read, so a prompt without a newline shows at once, while a
// long table crosses to JavaScript in few large pieces.
struct TerminalOutput final : std::streambuf {
  std::array<char, 16384> buffer{};

  TerminalOutput() { setp(buffer.data(), buffer.data() + buffer.size()); }

  bool send() {
    auto length = static_cast<int>(pptr() - pbase());
    setp(buffer.data(), buffer.data() + buffer.size());
    if (length == 0) {
      return true;
    }
    int error = sendOutput(buffer.data(), length);
    if (error != 0) {
      errno = error;
      return false;
    }
    return true;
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
