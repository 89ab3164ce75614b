#include "ballistics.h"

#include <random>

Draws seededDraws(std::uint32_t seed) {
  // The top 31 bits: a non-negative int whatever the engine's word.
  return {[engine = std::mt19937(seed)]() mutable { return static_cast<int>(engine() >> 1); }};
}

int randomInRange(Draws& draws, int low, int high) {
  int span = high - low;
  return low + (draws.next() % span);
}

GridPoint randomLocation(Draws& draws, int xLow, int xHigh, int yLow, int yHigh) {
  int x = randomInRange(draws, xLow, xHigh);
  return {x, randomInRange(draws, yLow, yHigh)};
}
