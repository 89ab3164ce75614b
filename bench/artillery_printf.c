/* The baseline for the artillery table benchmark: the same table as the
 * program prints for one input (the elevation varied, or the velocity),
 * computed with the same formula and printed row by row with printf.
 * Usage: artillery_printf ANGLE VELOCITY ROWS OPTION STEP */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>

static const double pi = 3.14159;
static const double gravity = 32.172;

static double projectileRange(double angle, double velocity) {
  double radians = (angle * pi) / 180;
  double feetPerSecond = (velocity * 5280) / 3600;
  double square = feetPerSecond * feetPerSecond;
  return (square * sin(2 * radians)) / gravity;
}

int main(int argc, char** argv) {
  if (argc != 6) {
    fprintf(stderr, "usage: %s ANGLE VELOCITY ROWS OPTION STEP\n", argv[0]);
    return 2;
  }
  double angle = atof(argv[1]);
  double velocity = atof(argv[2]);
  long rows = atol(argv[3]);
  int option = atoi(argv[4]);
  double step = atof(argv[5]);
  double* varied = option == 1 ? &angle : &velocity;
  for (long row = 0; row < rows; ++row) {
    printf("%7.3f        %10.3f\n", *varied, projectileRange(angle, velocity));
    *varied += step;
  }
  return 0;
}
