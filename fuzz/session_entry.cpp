#include "session_entry.h"

#include <array>
#include <streambuf>

#include "ballistics.h"
#include "console.h"
#include "redirected_streams.h"
#include "shell.h"

namespace {

// Standard input over a block of bytes that the caller keeps alive.
class BytesInput : public std::streambuf {
 public:
  BytesInput(const std::uint8_t* data, std::size_t size) {
    // The get area is only read, never written through.
    char* begin = const_cast<char*>(reinterpret_cast<const char*>(data));
    setg(begin, begin, begin + size);
  }
};

// Standard output that counts and forgets; refuses once the cap is passed.
class CappedSink : public std::streambuf {
 public:
  explicit CappedSink(std::size_t cap) : cap_(cap) { resetBuffer(); }

 protected:
  int_type overflow(int_type c) override {
    written_ += static_cast<std::size_t>(pptr() - pbase());
    resetBuffer();
    if (written_ > cap_) {
      return traits_type::eof();
    }
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(c);
      pbump(1);
    }
    return traits_type::not_eof(c);
  }

  int sync() override {
    return traits_type::eq_int_type(overflow(traits_type::eof()), traits_type::eof()) ? -1 : 0;
  }

 private:
  void resetBuffer() { setp(buffer_.data(), buffer_.data() + buffer_.size()); }

  std::array<char, 4096> buffer_{};
  std::size_t cap_;
  std::size_t written_ = 0;
};

// 32-bit FNV-1a: a cheap, stable hash of the whole input.
std::uint32_t hashBytes(const std::uint8_t* data, std::size_t size) {
  std::uint32_t hash = 2166136261u;
  for (std::size_t i = 0; i < size; ++i) {
    hash = (hash ^ data[i]) * 16777619u;
  }
  return hash;
}

}  // namespace

int runSession(const std::uint8_t* data, std::size_t size, std::size_t outputCap) {
  BytesInput input(data, size);
  CappedSink output(outputCap);
  // The write-error report goes to standard error; it is not wanted here.
  CappedSink errors(outputCap);
  RedirectedStreams streams(&input, &output, &errors);
  setRandomSource(nullptr);
  seedRandom(hashBytes(data, size));
  return runProgram();
}
