// The floor for the artillery table benchmark: the same table as the
// program prints for one input, as fast as this machine makes it. The
// formula with the sine of a fixed elevation worked out once, the rows made
// by the program's own formatter, one write for each 64 KiB; no dialogue
// and no console layer.
// Usage: artillery_floor ANGLE VELOCITY ROWS OPTION STEP
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "calculations.h"

namespace {

constexpr double pi = 3.14159;
constexpr double gravity = 32.172;
constexpr std::size_t blockSize = std::size_t{64} * 1024;

double doubledSine(double angle) { return std::sin(2 * ((angle * pi) / 180)); }

double range(double sine, double velocity) {
  double feetPerSecond = (velocity * 5280) / 3600;
  return ((feetPerSecond * feetPerSecond) * sine) / gravity;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fprintf(stderr, "usage: %s ANGLE VELOCITY ROWS OPTION STEP\n", argv[0]);
    return 2;
  }
  double angle = std::atof(argv[1]);
  double velocity = std::atof(argv[2]);
  long rows = std::atol(argv[3]);
  bool varyAngle = std::atoi(argv[4]) == 1;
  double step = std::atof(argv[5]);
  double fixedSine = doubledSine(angle);
  std::vector<char> block(blockSize + artilleryRowCapacity);
  char* out = block.data();
  for (long row = 0; row < rows; ++row) {
    if (varyAngle) {
      out = putArtilleryRow(out, angle, range(doubledSine(angle), velocity));
      angle += step;
    } else {
      out = putArtilleryRow(out, velocity, range(fixedSine, velocity));
      velocity += step;
    }
    if (out >= block.data() + blockSize) {
      std::fwrite(block.data(), 1, static_cast<std::size_t>(out - block.data()), stdout);
      out = block.data();
    }
  }
  std::fwrite(block.data(), 1, static_cast<std::size_t>(out - block.data()), stdout);
  return 0;
}
