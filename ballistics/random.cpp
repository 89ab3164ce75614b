#include "ballistics.h"

#include <random>
#include <utility>

namespace {

std::mt19937& generator() {
  static std::mt19937 engine;
  return engine;
}

std::function<int()>& replacement() {
  static std::function<int()> source;
  return source;
}

}  // namespace

void seedRandom(std::uint32_t seed) { generator().seed(seed); }

void setRandomSource(std::function<int()> source) { replacement() = std::move(source); }

int nextRandom() {
  if (replacement()) {
    return replacement()();
  }
  // The top 31 bits: a non-negative int whatever the engine's word.
  return static_cast<int>(generator()() >> 1);
}

int randomInRange(int low, int high) {
  int span = high - low;
  return low + (nextRandom() % span);
}

GridPoint randomLocation(int xLow, int xHigh, int yLow, int yHigh) {
  int x = randomInRange(xLow, xHigh);
  return {x, randomInRange(yLow, yHigh)};
}
