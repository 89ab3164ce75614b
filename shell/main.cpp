#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "ballistics.h"
#include "console.h"
#include "reports.h"
#include "session.h"
#include "shell.h"

int main(int argc, char* argv[]) {
  // Without --seed, every second plays a different game.
  auto seed = static_cast<std::uint32_t>(std::time(nullptr));
  // First, so that the help and every message wait for a full output too.
  Console console = processConsole();
  std::vector<std::string> words = commandLine(argc, argv);
  std::vector<char*> arguments;
  arguments.reserve(words.size() + 1);
  for (std::string& word : words) {
    arguments.push_back(word.data());
  }
  arguments.push_back(nullptr);
  int status = parseOptions(console, static_cast<int>(words.size()), arguments.data(), seed);
  if (status != startDialogue) {
    return status;
  }
  Draws draws = seededDraws(seed);
  Session session{.console = console, .draws = draws, .listener = pageListener()};
  return runProgram(session);
}
