#include <cctype>
#include <charconv>
#include <climits>
#include <cstdio>
#include <iterator>
#include <string_view>

#include "console.h"
#include "console_buffers.h"
#include "numbers.h"
#include "reading.h"

namespace {

// A failed write is kept by the buffer, so every later one fails too:
// report the first failure at once rather than play on blind. The buffer
// gives false only with the failure's errno value kept.
void checkOutput(Console& console, bool written) {
  if (!written) {
    throw WriteError{buffersOf(console).output.error()};
  }
}

void flushOutput(Console& console) { checkOutput(console, buffersOf(console).output.flush()); }

bool isBlank(int c) { return c != ConsoleInput::end && std::isspace(c) != 0; }

// The end of the input or a failed read, as the input's buffer tells.
[[noreturn]] void endOfReading(const ConsoleInput& input) {
  if (int error = input.error(); error != 0) {
    throw ReadError{error};
  }
  throw EndOfInput{};
}

// Takes the bytes of a UTF-8 byte-order mark; a different start is put
// back as it was (the input keeps room for all that one can take).
void skipByteOrderMark(ConsoleInput& input) {
  std::size_t matched = 0;
  while (matched < byteOrderMark.size() &&
         input.peek() == static_cast<unsigned char>(byteOrderMark[matched])) {
    input.take();
    ++matched;
  }
  if (matched < byteOrderMark.size()) {
    for (; matched > 0; --matched) {
      input.putBack();
    }
  }
}

// Skips blanks and line breaks up to the next token.
void skipBlanks(ConsoleBuffers& buffers) {
  if (buffers.atStartOfInput) {
    buffers.atStartOfInput = false;
    skipByteOrderMark(buffers.input);
  }
  int c = buffers.input.peek();
  while (isBlank(c)) {
    c = buffers.input.advance();
  }
  if (c == ConsoleInput::end) {
    endOfReading(buffers.input);
  }
}

void discardRestOfToken(ConsoleInput& input) {
  for (int c = input.peek(); c != ConsoleInput::end && !isBlank(c); c = input.advance()) {
  }
}

template <typename Number>
bool readNumber(Console& console, bool (*extract)(ConsoleInput&, Number&), Number& value) {
  flushOutput(console);
  ConsoleBuffers& buffers = buffersOf(console);
  skipBlanks(buffers);
  if (extract(buffers.input, value)) {
    return true;
  }
  discardRestOfToken(buffers.input);
  return false;
}

}  // namespace

void printPart(Console& console, std::string_view text) {
  checkOutput(console, buffersOf(console).output.write(text));
}

void printPart(Console& console, int value) {
  char text[16];
  auto [end, error] = std::to_chars(std::begin(text), std::end(text), value);
  (void)error;  // sixteen places hold every int
  printPart(console, std::string_view(text, static_cast<std::size_t>(end - text)));
}

// The C++ streams' default format for a real is C's "%.6g" in the "C"
// locale. std::to_chars gives the same text with no C library's printf in
// between: Windows' own rounds ties and writes exponents and infinities its
// own way. The C++ library of the WebAssembly build (libc++ before 17) has
// no to_chars for reals; its C library's printf (musl's) writes the same
// text, which the web build's tests compare with the native program's. The
// widest such text is "-2.22507e-308" (or "-nan").
void printPart(Console& console, double value) {
  char text[32];
#if __cpp_lib_to_chars >= 201611L
  auto [end, error] =
      std::to_chars(std::begin(text), std::end(text), value, std::chars_format::general, 6);
  (void)error;  // thirty-two places hold every real in this format
  auto length = static_cast<std::size_t>(end - text);
#else
  auto length = static_cast<std::size_t>(std::snprintf(text, sizeof text, "%.6g", value));
#endif
  printPart(console, std::string_view(text, length));
}

void endLine(Console& console) {
  printPart(console, "\n");
  flushOutput(console);
}

void printLines(Console& console, std::string_view text) {
  for (auto lineEnd = text.find('\n'); lineEnd != std::string_view::npos;
       lineEnd = text.find('\n')) {
    printLine(console, text.substr(0, lineEnd));
    text.remove_prefix(lineEnd + 1);
  }
  print(console, text);
}

void printErrors(Console& console, std::string_view text) {
  ConsoleBuffers& buffers = buffersOf(console);
  (void)buffers.output.flush();
  (void)buffers.errors.write(text);
  (void)buffers.errors.flush();
}

bool readInt(Console& console, int& value) { return readNumber(console, extractInt, value); }

bool readReal(Console& console, double& value) { return readNumber(console, extractReal, value); }

int readChoice(Console& console) {
  int choice;
  return readInt(console, choice) ? choice : INT_MIN;
}

char readChar(Console& console) {
  flushOutput(console);
  ConsoleBuffers& buffers = buffersOf(console);
  skipBlanks(buffers);
  return static_cast<char>(buffers.input.take());
}

void startInput(Console& console) { buffersOf(console).atStartOfInput = true; }
