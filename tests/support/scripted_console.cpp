#include "scripted_console.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <iostream>
#include <iterator>

namespace {

struct Script {
  std::string input;
  std::size_t next = 0;  // of the input, the first byte not yet read
  int readError = 0;
  std::size_t room = 0;
  std::string output;
  int writes = 0;
  std::string errors;
};

// The ends are plain functions, so the script they serve is this one.
Script script;
Script* current = nullptr;

long readScript(char* into, std::size_t room) {
  Script& read = *current;
  if (read.next == read.input.size()) {
    return -read.readError;
  }
  std::size_t count = std::min(room, read.input.size() - read.next);
  std::copy_n(read.input.data() + read.next, count, into);
  read.next += count;
  return static_cast<long>(count);
}

int writeScript(const char* data, std::size_t length) {
  ++current->writes;
  std::size_t taken = std::min(length, current->room - current->output.size());
  current->output.append(data, taken);
  return taken == length ? 0 : ENOSPC;
}

int writeErrors(const char* data, std::size_t length) {
  current->errors.append(data, length);
  return 0;
}

Script* startScript(std::string_view input, std::size_t room, int readError) {
  if (current != nullptr) {
    ADD_FAILURE() << "a scripted console inside another";
  }
  script = Script{.input = std::string(input),
                  .next = 0,
                  .readError = readError,
                  .room = room,
                  .output = {},
                  .writes = 0,
                  .errors = {}};
  current = &script;
  return current;
}

}  // namespace

ScriptedConsole::ScriptedConsole(std::string_view input, std::size_t room, int readError)
    : connection_((startScript(input, room, readError),
                   ConsoleEnds{readScript, writeScript, writeErrors})) {}

ScriptedConsole::Ending::~Ending() { current = nullptr; }

const std::string& ScriptedConsole::output() const { return current->output; }

int ScriptedConsole::writes() const { return current->writes; }

const std::string& ScriptedConsole::errors() const { return current->errors; }

std::string ScriptedConsole::unread() {
  std::cin.clear();
  std::cin >> std::ws;
  return {std::istreambuf_iterator<char>(std::cin), {}};
}
