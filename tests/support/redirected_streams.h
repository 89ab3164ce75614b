#pragma once

#include <iostream>
#include <streambuf>

// Points std::cin, std::cout and, if given, std::cerr at other stream
// buffers for as long as it lives, and back when it goes, however the
// scope is left: a feature that throws cannot leave the standard streams
// on buffers that have gone. The buffers must outlive it. Stream states
// are cleared both ways, so a failure on one side does not carry over.
class RedirectedStreams {
 public:
  RedirectedStreams(std::streambuf* input, std::streambuf* output, std::streambuf* errors = nullptr)
      : savedIn_(std::cin.rdbuf(input)),
        savedOut_(std::cout.rdbuf(output)),
        savedErr_(errors != nullptr ? std::cerr.rdbuf(errors) : nullptr) {
    clearStates();
  }
  ~RedirectedStreams() {
    std::cin.rdbuf(savedIn_);
    std::cout.rdbuf(savedOut_);
    if (savedErr_ != nullptr) std::cerr.rdbuf(savedErr_);
    clearStates();
  }
  RedirectedStreams(const RedirectedStreams&) = delete;
  RedirectedStreams& operator=(const RedirectedStreams&) = delete;

 private:
  static void clearStates() {
    std::cin.clear();
    std::cout.clear();
    std::cerr.clear();
  }

  std::streambuf* savedIn_;
  std::streambuf* savedOut_;
  std::streambuf* savedErr_;
};
