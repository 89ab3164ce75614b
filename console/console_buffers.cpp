#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

#include "console_buffers.h"

// A console's buffers over its three ends. Each build has its own ends
// (console_ends*.cpp); how a failure is kept and given again lives here,
// once, for all of them.

namespace {

// The input's buffer holds putBackRoom bytes more, kept ahead of the new
// ones at a refill so that they can be given back across it.
constexpr std::size_t bufferSize = 65536;

}  // namespace

ConsoleInput::ConsoleInput(ConsoleEnds::Read read)
    : read_(std::move(read)),
      buffer_(putBackRoom + bufferSize),
      first_(putBackRoom),
      next_(putBackRoom),
      last_(putBackRoom) {}

int ConsoleInput::peek() {
  if (next_ == last_ && !refill()) {
    return end;
  }
  return static_cast<unsigned char>(buffer_[next_]);
}

int ConsoleInput::advance() {
  if (peek() == end) {
    return end;
  }
  ++next_;
  return peek();
}

int ConsoleInput::take() {
  int byte = peek();
  if (byte != end) {
    ++next_;
  }
  return byte;
}

bool ConsoleInput::putBack() {
  if (next_ == first_) {
    return false;
  }
  --next_;
  return true;
}

// The reads above tell the end from a failure by error(), whatever the
// ends left in errno on the way, such as an EAGAIN they waited out.
bool ConsoleInput::refill() {
  if (ended_ || error_ != 0) {
    return false;
  }
  // Keep the last bytes before the new ones, for putBack.
  std::size_t kept = std::min(next_ - first_, putBackRoom);
  std::memmove(buffer_.data() + putBackRoom - kept, buffer_.data() + next_ - kept, kept);
  first_ = putBackRoom - kept;
  next_ = last_ = putBackRoom;
  long got = read_(buffer_.data() + putBackRoom, bufferSize);
  if (got <= 0) {
    // A terminal gives more after a Ctrl-D, but the input has ended: as
    // C's stdio does, the end once seen is kept.
    ended_ = got == 0;
    error_ = static_cast<int>(-got);
    return false;
  }
  last_ = putBackRoom + static_cast<std::size_t>(got);
  return true;
}

ConsoleOutput::ConsoleOutput(ConsoleEnds::Write write)
    : write_(std::move(write)), buffer_(bufferSize) {}

// A full buffer is written out only when more is to come, so the ends see
// the same pieces as ever: whole buffers, and what a flush finds.
bool ConsoleOutput::write(std::string_view text) {
  while (error_ == 0 && !text.empty()) {
    if (used_ == buffer_.size() && !flush()) {
      break;
    }
    std::size_t count = std::min(text.size(), buffer_.size() - used_);
    std::copy_n(text.data(), count, buffer_.data() + used_);
    used_ += count;
    text.remove_prefix(count);
  }
  return error_ == 0;
}

bool ConsoleOutput::flush() {
  if (error_ == 0 && used_ > 0) {
    error_ = write_(buffer_.data(), used_);
  }
  used_ = 0;
  return error_ == 0;
}

ConsoleBuffers::ConsoleBuffers(ConsoleEnds ends)
    : input(std::move(ends.read)),
      output(std::move(ends.write)),
      errors(std::move(ends.writeErrors)) {}

Console::Console(ConsoleEnds ends) : buffers_(std::make_unique<ConsoleBuffers>(std::move(ends))) {}

Console::~Console() { (void)buffers_->output.flush(); }

ConsoleBuffers& buffersOf(Console& console) { return *console.buffers_; }
