#include <ctime>

#include "ballistics.h"
#include "shell.h"

int main() {
  seedRandom(static_cast<std::uint32_t>(std::time(nullptr)));
  return runProgram();
}
