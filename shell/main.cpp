#include <cstdint>
#include <ctime>

#include "ballistics.h"
#include "console.h"
#include "reports.h"
#include "session.h"
#include "shell.h"

int main(int argc, char* argv[]) {
  // Without --seed, every second plays a different game.
  auto seed = static_cast<std::uint32_t>(std::time(nullptr));
  // First, so that the help and every message wait for a full output too.
  Console console(processEnds());
  int status = parseOptions(console, argc, argv, seed);
  if (status != startDialogue) {
    return status;
  }
  Draws draws = seededDraws(seed);
  Session session{.console = console, .draws = draws, .listener = pageListener()};
  return runProgram(session);
}
