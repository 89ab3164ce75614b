#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

#include "console.h"
#include "console_ends.h"
#include "session.h"

// A session's console inside the test process: a Console over ends that
// read a script and keep what is written, for as long as it lives. Each
// has its own, so any number can be alive at once.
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

  // The console over the script, for the code under test.
  Console& console() { return console_; }
  // A session over that console, with `draws` and `listener`.
  Session session(Draws& draws, Listener listener = {}) {
    return {.console = console_, .draws = draws, .listener = listener};
  }

  // Writes out what the console's output holds, as the console does at a
  // line end or a read.
  void flush();
  // Everything the output end took.
  const std::string& output() const;
  // What went to the error end.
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
  Console console_;  // after the script, so it goes first
};
