#pragma once

#include <cfloat>
#include <cstdint>
#include <cstring>
#include <functional>

// The drag-free projectile model, the plane geometry and the random draws
// on which every tool and game rests. Distances are in feet, velocities in
// miles per hour, angles in degrees; horizontal angles run from +x towards
// +y and are never folded into 0 to 360. For finite arguments no result is
// NaN, and a result is infinite (with its sign) only where the true value
// is beyond the largest double.

// Every printed digit rests on IEEE 754 double arithmetic done as written:
// each operation rounded once, to a double, in the order of the source, with
// signed zeros, infinities and NaN kept. A compiler told otherwise changes
// the results, so the build stops here rather than print other numbers.
// (The compiler's own flags are refused by name in cmake/flags.cmake too,
// for the parts that define no macro here, as clang's do.)
#if FLT_EVAL_METHOD != 0
#error \
    "double arithmetic must round to double: not kept wider, as on the x87 (build with SSE2 arithmetic, -mfpmath=sse)"
#endif
#if defined(__FAST_MATH__) || defined(__ASSOCIATIVE_MATH__) || defined(__RECIPROCAL_MATH__) || \
    defined(__NO_SIGNED_ZEROS__) || __FINITE_MATH_ONLY__
#error \
    "the results need IEEE 754 arithmetic as written: build without -ffast-math, -Ofast, -funsafe-math-optimizations, -fassociative-math, -freciprocal-math, -fno-signed-zeros and -ffinite-math-only"
#endif

// ---------------------------------------------------------------- points

// A point of the plane, x and y in feet.
struct Point {
  double x;
  double y;
};

// A point at whole feet, as the games place and draw them.
struct GridPoint {
  int x;
  int y;
};

constexpr Point toPoint(GridPoint point) {
  return {static_cast<double>(point.x), static_cast<double>(point.y)};
}

// Where the cannon of Target Practice and of Skyquell stands.
constexpr GridPoint cannonPoint{.x = 2500, .y = 0};

// ---------------------------------------------------------------- model (geometry.cpp)

// The program's value of pi, used for every degree and radian conversion.
constexpr double PI = 3.14159;
// Acceleration due to gravity, feet per second squared.
constexpr double GRAVITY = 32.172;

// Horizontal distance a shot travels on flat ground at this elevation and
// muzzle velocity. Not limited: above 90 degrees the range is negative.
double projectileRange(double angle, double velocity);

// An elevation with the sine of its doubled angle in radians, worked out
// once for shots that all leave at it (a table of velocities).
struct Elevation {
  double angle;
  double doubledSine;
  bool ordinary;  // both steps stayed among the normal doubles
};
Elevation fixedElevation(double angle);

// projectileRange(elevation.angle, velocity), to the last bit.
double projectileRange(const Elevation& elevation, double velocity);

// The point reached from `start` by moving `distance` along the horizontal
// angle `angle`.
Point destinationPoint(Point start, double distance, double angle);

// Straight-line distance between two points.
double distanceBetweenPoints(Point start, Point end);

// Horizontal angle of the direction from `start` to `end`: about -90 to
// 270; 90 when the points coincide.
double horizontalAngle(Point start, Point end);

// ---------------------------------------------------------------- trigonometry (trigonometry.cpp)

// The sine, cosine and arc tangent of an argument in radians, correctly
// rounded: the exact value of the function rounded once to the nearest
// double, for every double argument, in plain double and 64-bit integer
// arithmetic. So every build on every processor gives the same bits, and
// the model uses these instead of the C library's. NaN and the
// infinities give NaN (the arc tangent of an infinity is a quarter turn).
double sine(double x);
double cosine(double x);
double arcTangent(double x);

// ---------------------------------------------------------------- random draws (random.cpp)

// A session's random draws, handed to every feature that draws: each call
// of `next` yields the sequence's next non-negative value. The program's
// come from seededDraws; a test hands in a sequence of its own.
struct Draws {
  std::function<int()> next;
};

// The program's sequence for `seed`: std::mt19937 seeded with it, each
// value its next output shifted right by one bit.
Draws seededDraws(std::uint32_t seed);

// A whole number from `low` up to `high` - 1 (the plain remainder of the
// next value; `high` must exceed `low`).
int randomInRange(Draws& draws, int low, int high);

// A random point: x from xLow to xHigh - 1, then y from yLow to yHigh - 1.
GridPoint randomLocation(Draws& draws, int xLow, int xHigh, int yLow, int yHigh);

// ---------------------------------------------------------------- hypotenuse (hypotenuse.cpp)

// sqrt(x² + y²) correctly rounded (the exact value rounded once to the
// nearest double), without overflow or underflow on the way, in plain
// double arithmetic, so every build gives the same bits. An infinite leg
// gives +infinity, else a NaN gives NaN.
double hypotenuse(double x, double y);

// ---------------------------------------------------------------- the bits of a double

// A double's bits and back, for the correctly rounded functions and their
// tests (the WebAssembly build's library has no std::bit_cast).
inline std::uint64_t bitsOf(double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

inline double fromBits(std::uint64_t bits) {
  double value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}
