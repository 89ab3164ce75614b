#include "session_entry.h"

#include <algorithm>
#include <cerrno>

#include "ballistics.h"
#include "console.h"
#include "shell.h"

namespace {

// The session's ends: its bytes as the input, handed over in pieces of
// sizes drawn from the bytes themselves, and an output that counts and
// forgets, refusing once the cap is passed.
struct Session {
  const std::uint8_t* next;
  const std::uint8_t* end;
  std::size_t cap;
  std::size_t written;
  std::uint32_t pieces;  // the state of the piece sizes' generator
};

// The size of the next piece, as a terminal, a pipe or a slow writer would
// hand it over: a byte, a few, a pipe's worth, or all the room there is.
std::size_t nextPiece(Session& session, std::size_t room) {
  // xorshift32: cheap, and the same sizes for the same input.
  session.pieces ^= session.pieces << 13;
  session.pieces ^= session.pieces >> 17;
  session.pieces ^= session.pieces << 5;
  std::uint32_t draw = session.pieces >> 2;
  switch (session.pieces & 3) {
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

ConsoleEnds endsOver(Session& session) {
  auto readBytes = [&session](char* into, std::size_t room) -> long {
    std::size_t left = static_cast<std::size_t>(session.end - session.next);
    auto count = std::min({room, left, nextPiece(session, room)});
    std::copy_n(session.next, count, reinterpret_cast<std::uint8_t*>(into));
    session.next += count;
    return static_cast<long>(count);
  };
  auto countBytes = [&session](const char* /*data*/, std::size_t length) {
    session.written += length;
    return session.written > session.cap ? ENOSPC : 0;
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
  Session session{data, data + size, outputCap, 0, hash | 1};  // xorshift's state is never 0
  Draws draws = seededDraws(hash);
  // The program's own stream buffers, as in a run of the program.
  ConsoleConnection console(endsOver(session));
  return runProgram(draws);
}
