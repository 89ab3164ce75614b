#include "session_entry.h"

#include <algorithm>
#include <cerrno>

#include "ballistics.h"
#include "console.h"
#include "shell.h"

namespace {

// The session's ends: its bytes as the input, and an output that counts
// and forgets, refusing once the cap is passed. The ends are plain
// functions, so the session they serve is this one.
struct Session {
  const std::uint8_t* next;
  const std::uint8_t* end;
  std::size_t cap;
  std::size_t written;
};
Session session;

long readBytes(char* into, std::size_t room) {
  auto count = std::min(room, static_cast<std::size_t>(session.end - session.next));
  std::copy_n(session.next, count, reinterpret_cast<std::uint8_t*>(into));
  session.next += count;
  return static_cast<long>(count);
}

int countBytes(const char* /*data*/, std::size_t length) {
  session.written += length;
  return session.written > session.cap ? ENOSPC : 0;
}

// The write-error report goes to standard error; it is not wanted here.
int forget(const char* /*data*/, std::size_t /*length*/) { return 0; }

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
  session = {data, data + size, outputCap, 0};
  setRandomSource(nullptr);
  seedRandom(hashBytes(data, size));
  // The program's own stream buffers, as in a run of the program.
  ConsoleConnection console({readBytes, countBytes, forget});
  return runProgram();
}
