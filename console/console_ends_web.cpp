#include "console_ends.h"

#include <emscripten.h>

// The console's ends in the WebAssembly build. The JavaScript side
// (console_ends_web.js, beside this file) is the page's terminal, or under
// node the process's standard input, output and error.
//
// A read waits for the next typed line through Asyncify: the module
// unwinds to the browser's event loop and resumes when the line comes. A
// worker blocking with Atomics.wait would need SharedArrayBuffer, and that
// needs cross-origin isolation headers that a plain static file server does
// not send; this way the page works from any server.

namespace {

// Fills `buffer` with up to `capacity` bytes of input: the count, 0 at the
// end of input, or minus the errno value of a failed read.
EM_ASYNC_JS(int, waitForInput, (char* buffer, int capacity),
            { return Module.skyquellRead(buffer, capacity); });

// Hands `length` bytes for descriptor 1 or 2 to the terminal; 0, or the
// errno value of a failure.
EM_JS(int, sendOutput, (int descriptor, const char* data, int length),
      { return Module.skyquellWrite(descriptor, data, length); });

// The console flushes at every end of line and before every read, so a
// prompt without a newline shows at once, while a long table crosses to
// JavaScript in few large pieces.
long readTerminal(char* into, std::size_t room) {
  return waitForInput(into, static_cast<int>(room));
}

int writeTerminal(const char* data, std::size_t length) {
  return sendOutput(1, data, static_cast<int>(length));
}

int writeErrors(const char* data, std::size_t length) {
  return sendOutput(2, data, static_cast<int>(length));
}

}  // namespace

ConsoleEnds processEnds() { return {readTerminal, writeTerminal, writeErrors}; }
