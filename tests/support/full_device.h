#pragma once

#include <cstddef>
#include <streambuf>
#include <string>

// A stream buffer that takes `room` characters and then refuses, as a full
// disk does; it keeps what it took.
class FullDevice : public std::streambuf {
 public:
  explicit FullDevice(std::size_t room) : room_(room) {}
  const std::string& taken() const { return taken_; }

 protected:
  int_type overflow(int_type c) override {
    if (taken_.size() == room_) return traits_type::eof();
    taken_.push_back(traits_type::to_char_type(c));
    return c;
  }

 private:
  std::size_t room_;
  std::string taken_;
};
