/*
 * Serves a console from memory: its ends hold a reference to one Script, read their input from it
 * and store there what they are given, and the accessors return what has arrived. Output the
 * console still holds shows in output() only after it is written out.
 */
#include "scripted_console.h"

#include <algorithm>
#include <cctype>
#include <cerrno>

#include "console_buffers.h"

ScriptedConsole::ScriptedConsole(std::string_view input, std::size_t room, int readError)
    : script_{.input = std::string(input), .readError = readError, .room = room},
      console_(endsOver(script_)) {}

ConsoleEnds ScriptedConsole::endsOver(Script& script) {
  auto read = [&script](char* into, std::size_t room) -> long {
    if (script.next == script.input.size()) {
      // With readError 0 this is 0, the end of input. The position stays, so later reads answer
      // the same.
      return -script.readError;
    }
    std::size_t count = std::min(room, script.input.size() - script.next);
    std::copy_n(script.input.data() + script.next, count, into);
    script.next += count;
    return static_cast<long>(count);
  };
  auto write = [&script](const char* data, std::size_t length) {
    ++script.writes;
    // The output never grows past room, so the difference can't wrap. With room 5 and 3 bytes
    // held, a write of 4 keeps 2 and returns ENOSPC.
    std::size_t taken = std::min(length, script.room - script.output.size());
    script.output.append(data, taken);
    return taken == length ? 0 : ENOSPC;
  };
  auto writeErrors = [&script](const char* data, std::size_t length) {
    script.errors.append(data, length);
    return 0;
  };
  return {read, write, writeErrors};
}

void ScriptedConsole::flush() { (void)buffersOf(console_).output.flush(); }

const std::string& ScriptedConsole::output() const { return script_.output; }

int ScriptedConsole::writes() const { return script_.writes; }

const std::string& ScriptedConsole::errors() const { return script_.errors; }

std::string ScriptedConsole::unread() {
  // This takes the input from the console itself, so code that reads afterwards finds it used up.
  ConsoleInput& input = buffersOf(console_).input;
  int c = input.peek();
  while (c != ConsoleInput::end && std::isspace(c) != 0) {
    c = input.advance();
  }
  std::string rest;
  for (; c != ConsoleInput::end; c = input.advance()) {
    rest += static_cast<char>(c);
  }
  return rest;
}
