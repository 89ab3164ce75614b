#include "console.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <streambuf>
#include <utility>

// The stream buffers that put the console's three ends behind std::cin,
// std::cout and std::cerr. Each build has its own ends (console_ends*.cpp);
// how a failure is kept and given again lives here, once, for all of them.
//
// Stream buffers are the one place this program derives a class: the
// standard library offers no other way to put bytes behind std::cin,
// std::cout and std::cerr.

namespace {

using Traits = std::char_traits<char>;

constexpr std::size_t bufferSize = 65536;

class EndInput : public std::streambuf {
 public:
  explicit EndInput(ConsoleEnds::Read read) : read_(std::move(read)) {
    char* start = buffer_.data() + putBack;
    setg(start, start, start);
  }

  int error() const { return error_; }

 protected:
  // The reads above tell the end from a failure by error(), whatever the
  // ends left in errno on the way, such as an EAGAIN they waited out.
  int_type underflow() override {
    if (gptr() < egptr()) {
      return Traits::to_int_type(*gptr());
    }
    if (ended_ || error_ != 0) {
      return Traits::eof();
    }
    // Keep the last characters before the new ones, so that a few can be
    // put back across the refill.
    auto kept = std::min<std::ptrdiff_t>(gptr() - eback(), putBack);
    std::memmove(buffer_.data() + putBack - kept, gptr() - kept, static_cast<std::size_t>(kept));
    char* start = buffer_.data() + putBack;
    long got = read_(start, buffer_.size() - putBack);
    if (got <= 0) {
      // A terminal gives more after a Ctrl-D, but the input has ended: as
      // C's stdio does, the end once seen is kept.
      ended_ = got == 0;
      error_ = static_cast<int>(-got);
      setg(start - kept, start, start);
      return Traits::eof();
    }
    setg(start - kept, start, start + got);
    return Traits::to_int_type(*gptr());
  }

 private:
  static constexpr std::ptrdiff_t putBack = 4;

  ConsoleEnds::Read read_;
  bool ended_ = false;
  int error_ = 0;  // of the first failed read, given again at every later one
  std::array<char, bufferSize> buffer_{};
};

class EndOutput : public std::streambuf {
 public:
  explicit EndOutput(ConsoleEnds::Write write) : write_(std::move(write)) {
    setp(buffer_.data(), buffer_.data() + buffer_.size());
  }

  int error() const { return error_; }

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
  // Writes out the buffer; false once a write has failed.
  bool writePending() {
    if (error_ == 0 && pptr() > pbase()) {
      error_ = write_(pbase(), static_cast<std::size_t>(pptr() - pbase()));
    }
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    return error_ == 0;
  }

  ConsoleEnds::Write write_;
  int error_ = 0;  // of the first failed write, given again at every later one
  std::array<char, bufferSize> buffer_{};
};

}  // namespace

ConsoleConnection::ConsoleConnection(ConsoleEnds ends)
    : input_(std::make_unique<EndInput>(std::move(ends.read))),
      output_(std::make_unique<EndOutput>(std::move(ends.write))),
      errors_(std::make_unique<EndOutput>(std::move(ends.writeErrors))),
      inputBefore_(std::cin.rdbuf(input_.get())),
      outputBefore_(std::cout.rdbuf(output_.get())),
      errorsBefore_(std::cerr.rdbuf(errors_.get())) {
  std::cin.clear();
  std::cout.clear();
  std::cerr.clear();
}

ConsoleConnection::~ConsoleConnection() {
  // What is left in the buffer goes out as at the end of a run; a failure
  // to write it has been or will never be reported.
  std::cout.flush();
  std::cin.rdbuf(inputBefore_);
  std::cout.rdbuf(outputBefore_);
  std::cerr.rdbuf(errorsBefore_);
  std::cin.clear();
  std::cout.clear();
  std::cerr.clear();
}

void connectConsoleTo(ConsoleEnds ends) {
  // Never destroyed: the library flushes std::cout at exit, after the
  // objects of this file would have gone.
  static const ConsoleConnection* connection = nullptr;
  if (connection != nullptr) {
    throw std::logic_error("the console is connected once, at start");
  }
  connection = new ConsoleConnection(std::move(ends));
}

int readFailure() {
  const auto* input = dynamic_cast<const EndInput*>(std::cin.rdbuf());
  return input != nullptr ? input->error() : 0;
}

int writeFailure() {
  const auto* output = dynamic_cast<const EndOutput*>(std::cout.rdbuf());
  return output != nullptr ? output->error() : 0;
}
