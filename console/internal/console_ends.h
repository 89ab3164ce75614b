#pragma once

#include <cstddef>
#include <functional>

// The ends a console reads and writes: inside the console layer, and for the
// tests and the fuzzer, which make consoles over ends of their own.

// The three ends of a console, each carrying what it serves (the process's
// descriptors, a line editor, a script, a fuzzed session) in its own
// captures. `read` fills `into` with up to `room` bytes, waiting for them:
// it returns the count, 0 at the end of input, or minus the errno value of
// a failure. `write` (standard output) and `writeErrors` (standard error)
// take all `length` bytes: they return 0, or the errno value of a failure.
struct ConsoleEnds {
  using Read = std::function<long(char* into, std::size_t room)>;
  using Write = std::function<int(const char* data, std::size_t length)>;
  Read read;
  Write write;
  Write writeErrors;
};

// The ends on the process's standard input, output and error: read and
// written at once, waiting for a non-blocking descriptor to be ready. At a
// terminal (standard input and output both one, and TERM neither unset nor
// "dumb") answers are read through the line editor (line_editor.h). In the
// WebAssembly build (console_ends_web.cpp) the ends are the page's
// terminal, or under node the process's standard streams.
ConsoleEnds processEnds();
