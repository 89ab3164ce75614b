#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

#include "console.h"

// A session's console inside the test process: the program's own stream
// buffers (ConsoleConnection) over ends that read a script and keep what is
// written, for as long as it lives. As the connection takes std::cin and
// std::cout, one at a time.
class ScriptedConsole {
 public:
  static constexpr std::size_t unlimited = std::numeric_limits<std::size_t>::max();

  // `input` is read as typed; once it is used up a read gives the end of
  // input, or with `readError` fails with that errno. The output takes
  // `room` bytes and then refuses with ENOSPC, as a full disk does.
  explicit ScriptedConsole(std::string_view input, std::size_t room = unlimited, int readError = 0);
  ~ScriptedConsole() = default;
  ScriptedConsole(const ScriptedConsole&) = delete;
  ScriptedConsole& operator=(const ScriptedConsole&) = delete;

  // Everything the output end took.
  const std::string& output() const;
  // What went to standard error.
  const std::string& errors() const;
  // How many writes reached the output end.
  int writes() const;
  // The input the program has not read, from its next token on.
  std::string unread();

 private:
  // What the ends serve: the script and what they took.
  struct Script {
    std::string input{};
    std::size_t next = 0;  // of the input, the first byte not yet read
    int readError = 0;
    std::size_t room = 0;
    std::string output{};
    int writes = 0;
    std::string errors{};
  };
  static ConsoleEnds endsOver(Script& script);

  Script script_;
  ConsoleConnection connection_;  // after the script, so it goes first
};
