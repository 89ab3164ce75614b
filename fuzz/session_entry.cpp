#include "session_entry.h"

#include <algorithm>
#include <cerrno>

#include "ballistics.h"
#include "console.h"
#include "console_ends.h"
#include "reports.h"
#include "session.h"
#include "shell.h"

namespace {

// The session's ends: its bytes as the input, handed over in pieces of
// sizes drawn from the bytes themselves, and an output that counts and
// forgets, refusing once the cap is passed.
struct FuzzedInput {
  const std::uint8_t* next;
  const std::uint8_t* end;
  std::size_t cap;
  std::size_t written;
  std::uint32_t pieces;  // the state of the piece sizes' generator
};

// The size of the next piece, as a terminal, a pipe or a slow writer would
// hand it over: a byte, a few, a pipe's worth, or all the room there is.
std::size_t nextPiece(FuzzedInput& fuzzed, std::size_t room) {
  // xorshift32: cheap, and the same sizes for the same input.
  fuzzed.pieces ^= fuzzed.pieces << 13;
  fuzzed.pieces ^= fuzzed.pieces >> 17;
  fuzzed.pieces ^= fuzzed.pieces << 5;
  std::uint32_t draw = fuzzed.pieces >> 2;
  switch (fuzzed.pieces & 3) {
    case 0:
      return 1;
    case 1:
      return 1 + draw % 16;
    case 2:
      return 1 + draw % 4096;
    default:
      return room;
  }
}

ConsoleEnds endsOver(FuzzedInput& fuzzed) {
  auto readBytes = [&fuzzed](char* into, std::size_t room) -> long {
    std::size_t left = static_cast<std::size_t>(fuzzed.end - fuzzed.next);
    auto count = std::min({room, left, nextPiece(fuzzed, room)});
    std::copy_n(fuzzed.next, count, reinterpret_cast<std::uint8_t*>(into));
    fuzzed.next += count;
    return static_cast<long>(count);
  };
  auto countBytes = [&fuzzed](const char* /*data*/, std::size_t length) {
    fuzzed.written += length;
    return fuzzed.written > fuzzed.cap ? ENOSPC : 0;
  };
  // The write-error report goes to standard error; it is not wanted here.
  auto forget = [](const char* /*data*/, std::size_t /*length*/) { return 0; };
  return {readBytes, countBytes, forget};
}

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
  std::uint32_t hash = hashBytes(data, size);
  FuzzedInput input{data, data + size, outputCap, 0, hash | 1};  // xorshift's state is never 0
  Draws draws = seededDraws(hash);
  Console console(endsOver(input));
  Session session{.console = console, .draws = draws, .listener = {}};
  return runProgram(session);
}
