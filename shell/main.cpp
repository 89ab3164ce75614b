#include <ctime>

#include "ballistics.h"
#include "console.h"
#include "shell.h"

int main() {
  seedRandom(static_cast<std::uint32_t>(std::time(nullptr)));
  connectConsole();
  return runProgram();
}
