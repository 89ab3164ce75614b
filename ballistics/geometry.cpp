#include "ballistics.h"

#include <cfloat>
#include <cmath>

namespace {

constexpr double degreesPerHalfTurn = 180;
constexpr double feetPerMile = 5280;
constexpr double secondsPerHour = 3600;
constexpr double quarterTurn = PI / 2;

double toRadians(double degrees) { return (degrees * PI) / degreesPerHalfTurn; }

// True when `result`, of a step on the values `a` and `b`, is a double
// that the step gave without leaving the range of normal numbers: the
// formulas' results are then exact to their last digit as written.
bool keptRange(double result, double a, double b = 1) {
  return std::isnormal(result) || (result == 0 && (a == 0 || b == 0));
}

// ---------------------------------------------------------------- scaled reals
//
// Where a formula's step overflows or underflows, the same steps in the
// same order on fraction and power of two apart: every step then rounds as
// it would with an unbounded exponent, and the result rounds once, at the
// end, to the nearest double (or to infinity, the printed form of a value
// too large for a double).

struct Scaled {
  double fraction;  // zero, or from 0.5 to 1 in magnitude
  int exponent;
};

Scaled scaled(double value) {
  int exponent = 0;
  double fraction = std::frexp(value, &exponent);
  return {fraction, exponent};
}

Scaled withExponent(double fraction, int exponent) {
  Scaled result = scaled(fraction);
  result.exponent += exponent;
  return result;
}

double unscaled(Scaled value) { return std::ldexp(value.fraction, value.exponent); }

Scaled times(Scaled a, Scaled b) {
  return withExponent(a.fraction * b.fraction, a.exponent + b.exponent);
}

Scaled times(Scaled a, double factor) { return withExponent(a.fraction * factor, a.exponent); }

Scaled dividedBy(Scaled a, double divisor) {
  return withExponent(a.fraction / divisor, a.exponent);
}

Scaled dividedBy(Scaled a, Scaled b) {
  return withExponent(a.fraction / b.fraction, a.exponent - b.exponent);
}

// (degrees x PI) / 180.
Scaled scaledRadians(double degrees) {
  return dividedBy(times(scaled(degrees), PI), degreesPerHalfTurn);
}

// Below the normal doubles the sine and the arc tangent of a value are the
// value itself to the last bit; elsewhere the value is an ordinary double.
bool belowNormal(double value) { return std::fabs(value) < DBL_MIN; }

Scaled sine(Scaled x) {
  double value = unscaled(x);
  return belowNormal(value) ? x : scaled(::sine(value));
}

Scaled arcTangent(Scaled x) {
  double value = unscaled(x);
  return belowNormal(value) ? x : scaled(::arcTangent(value));
}

// `factor` x `distance`, where the distance may be too large for a double:
// no move along a direction is still no move.
double along(double factor, double distance) {
  return factor == 0 ? factor * std::copysign(1.0, distance) : factor * distance;
}

// Out of line, so that the ordinary path through projectileRange, which a
// table calls once a row, stays short.
[[gnu::noinline, gnu::cold]] double scaledRange(double angle, double velocity) {
  Scaled radians = scaledRadians(angle);
  Scaled doubled{radians.fraction, radians.exponent + 1};
  Scaled feetPerSecond = dividedBy(times(scaled(velocity), feetPerMile), secondsPerHour);
  Scaled square = times(feetPerSecond, feetPerSecond);
  return unscaled(dividedBy(times(square, sine(doubled)), GRAVITY));
}

}  // namespace

Elevation fixedElevation(double angle) {
  double radians = toRadians(angle);
  double doubledSine = sine(2 * radians);
  return {angle, doubledSine, keptRange(radians, angle) && keptRange(doubledSine, radians)};
}

double projectileRange(const Elevation& elevation, double velocity) {
  double feetPerSecond = (velocity * feetPerMile) / secondsPerHour;
  double square = feetPerSecond * feetPerSecond;
  double product = square * elevation.doubledSine;
  double range = product / GRAVITY;
  // Huge velocities square beyond the doubles and tiny elevations vanish
  // below them, where the true range may still be an ordinary number.
  if (elevation.ordinary && keptRange(feetPerSecond, velocity) &&
      keptRange(square, feetPerSecond) && keptRange(product, square, elevation.doubledSine) &&
      keptRange(range, product)) {
    return range;
  }
  return scaledRange(elevation.angle, velocity);
}

double projectileRange(double angle, double velocity) {
  return projectileRange(fixedElevation(angle), velocity);
}

Point destinationPoint(Point start, double distance, double angle) {
  double radians = toRadians(angle);
  double cosineOfAngle = cosine(radians);
  double sineOffset = along(sine(radians), distance);
  // Beyond about 5.7e307 degrees the conversion overflows, and below about
  // 1e-306 it loses digits, whose sine then moves a long distance wrongly.
  if (!keptRange(radians, angle)) {
    Scaled exact = scaledRadians(angle);
    double value = unscaled(exact);
    cosineOfAngle = cosine(value);
    sineOffset = belowNormal(value) && std::isfinite(distance)
                     ? unscaled(times(exact, scaled(distance)))
                     : along(sine(value), distance);
  }
  return {start.x + along(cosineOfAngle, distance), start.y + sineOffset};
}

double distanceBetweenPoints(Point start, Point end) {
  double dx = end.x - start.x;
  double dy = end.y - start.y;
  double sumOfSquares = (dx * dx) + (dy * dy);
  // Squares of coordinates beyond about 1e154 overflow, and those of
  // differences below about 1e-154 underflow, so two distinct points
  // would come out infinitely far or no distance apart. Only then measure
  // without squaring, so every ordinary distance keeps its exact digits.
  if (!std::isnormal(sumOfSquares) && (dx != 0 || dy != 0)) {
    return hypotenuse(dx, dy);
  }
  return std::sqrt(sumOfSquares);
}

namespace {

// `to` - `from`, which for points far apart on both sides of the origin is
// beyond the largest double: the halves then differ by half as much, in the
// same direction. Only the difference that overflows is taken by halves, so
// a tiny one keeps its digits and its side of zero.
Scaled difference(double from, double to) {
  double plain = to - from;
  if (std::isfinite(plain)) {
    return scaled(plain);
  }
  return withExponent((to / 2) - (from / 2), 1);
}

// horizontalAngle step by step as written, in scaled reals: where a
// difference overflows or the ratio falls below the normal doubles.
double scaledAngle(Scaled dx, Scaled dy) {
  if (dx.fraction == 0) {
    return ((dy.fraction >= 0 ? quarterTurn : -quarterTurn) * degreesPerHalfTurn) / PI;
  }
  Scaled angle = arcTangent(dividedBy(dy, dx));
  if (dx.fraction > 0) {
    return unscaled(dividedBy(times(angle, degreesPerHalfTurn), PI));
  }
  return ((unscaled(angle) + PI) * degreesPerHalfTurn) / PI;
}

}  // namespace

double horizontalAngle(Point start, Point end) {
  double dx = end.x - start.x;
  double dy = end.y - start.y;
  if (!std::isfinite(dx) || !std::isfinite(dy)) {
    return scaledAngle(difference(start.x, end.x), difference(start.y, end.y));
  }
  double radians;
  if (dx > 0) {
    double ratio = dy / dx;
    // A direction a hair off the x axis: the ratio falls below the normal
    // doubles and would lose the digits the angle prints.
    if (!keptRange(ratio, dy)) {
      return scaledAngle(scaled(dx), scaled(dy));
    }
    radians = arcTangent(ratio);
  } else if (dx < 0) {
    radians = arcTangent(dy / dx) + PI;
  } else {
    radians = dy >= 0 ? quarterTurn : -quarterTurn;
  }
  return (radians * degreesPerHalfTurn) / PI;
}
