#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "console.h"
#include "console_ends.h"

// A console's input and output buffers over its ends (console_buffers.cpp).
// A failed read or write, and the end of input, are kept by the buffer and
// given again at every later call, so the console's reads and writes report
// them.

// A UTF-8 byte-order mark, which the first read of the input skips
// (startInput in console.h).
constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

// The bytes of the input end, a buffer at a time.
class ConsoleInput {
 public:
  // What peek and take give at the end of input or after a failed read.
  static constexpr int end = -1;
  // How many bytes can be given back: what a start that is a byte-order
  // mark cut short has taken, all of the mark but its last byte.
  static constexpr std::size_t putBackRoom = byteOrderMark.size() - 1;

  explicit ConsoleInput(ConsoleEnds::Read read);

  // The next byte (as an unsigned char) without taking it, or `end`.
  int peek();
  // Takes the next byte and gives the one after it, as peek.
  int advance();
  // Takes the next byte and gives it, or `end`.
  int take();
  // Gives back the last byte taken; up to putBackRoom of them, even across
  // a refill of the buffer. False when none is left to give back.
  bool putBack();
  // The errno value of the first failed read; 0 while none has failed
  // (also when the input has only ended).
  int error() const { return error_; }

 private:
  bool refill();

  ConsoleEnds::Read read_;
  std::vector<char> buffer_;
  std::size_t first_;  // the first byte that can be given back
  std::size_t next_;   // the next byte to take
  std::size_t last_;   // one past the last byte read
  bool ended_ = false;
  int error_ = 0;
};

// The bytes for an output end, held until a flush or a full buffer.
class ConsoleOutput {
 public:
  explicit ConsoleOutput(ConsoleEnds::Write write);

  // Adds `text`, writing out the buffer whenever it is full; false once a
  // write has failed (then nothing is added), and error() is then not 0.
  bool write(std::string_view text);
  // Writes out what is held; false once a write has failed, as write.
  bool flush();
  // The errno value of the first failed write; 0 while none has failed.
  int error() const { return error_; }

 private:
  ConsoleEnds::Write write_;
  std::vector<char> buffer_;
  std::size_t used_ = 0;
  int error_ = 0;
};

// What a Console holds: the buffers over its three ends, and whether the
// next read is the first of the input.
struct ConsoleBuffers {
  explicit ConsoleBuffers(ConsoleEnds ends);

  ConsoleInput input;
  ConsoleOutput output;
  ConsoleOutput errors;  // written out at every write, as standard error is
  bool atStartOfInput = false;
};

// The buffers of `console`, for the console layer and the tests.
ConsoleBuffers& buffersOf(Console& console);
