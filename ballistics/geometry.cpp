#include "ballistics.h"

#include <cmath>

namespace {

constexpr double degreesPerHalfTurn = 180;
constexpr double feetPerMile = 5280;
constexpr double secondsPerHour = 3600;
constexpr double quarterTurn = PI / 2;

double toRadians(double degrees) { return (degrees * PI) / degreesPerHalfTurn; }

}  // namespace

double projectileRange(double angle, double velocity) {
  double radians = toRadians(angle);
  double feetPerSecond = (velocity * feetPerMile) / secondsPerHour;
  double square = feetPerSecond * feetPerSecond;
  return (square * std::sin(2 * radians)) / GRAVITY;
}

void destinationPoint(double xStart, double yStart, double distance, double angle, double& xEnd,
                      double& yEnd) {
  double radians = toRadians(angle);
  xEnd = xStart + (std::cos(radians) * distance);
  yEnd = yStart + (std::sin(radians) * distance);
}

double distanceBetweenPoints(double xStart, double yStart, double xEnd, double yEnd) {
  double dx = xEnd - xStart;
  double dy = yEnd - yStart;
  double sumOfSquares = (dx * dx) + (dy * dy);
  // Squares of coordinates beyond about 1e154 overflow, and those of
  // differences below about 1e-154 underflow, so two distinct points
  // would come out infinitely far or no distance apart. Only then measure
  // without squaring, so every ordinary distance keeps its exact digits.
  if (!std::isnormal(sumOfSquares) && (dx != 0 || dy != 0)) {
    return std::hypot(dx, dy);
  }
  return std::sqrt(sumOfSquares);
}

double horizontalAngle(double xStart, double yStart, double xEnd, double yEnd) {
  double dx = xEnd - xStart;
  double dy = yEnd - yStart;
  double radians;
  if (dx > 0) {
    radians = std::atan(dy / dx);
  } else if (dx < 0) {
    radians = std::atan(dy / dx) + PI;
  } else {
    radians = dy >= 0 ? quarterTurn : -quarterTurn;
  }
  return (radians * degreesPerHalfTurn) / PI;
}
