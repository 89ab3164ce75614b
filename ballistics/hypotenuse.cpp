#include <array>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <span>
#include <utility>

#include "ballistics.h"
#include "exact_arithmetic.h"

// sqrt(x² + y²) rounded once, in plain double arithmetic: every product and
// sum of a double-double step below is exact or has a known bound, and no
// step may be fused or widened (the build turns contraction off), so every
// build gives the same bits.
//
// The square root of the double nearest x² + y² is within an ulp of the
// answer; one Newton step on the exact remainder puts it within about
// 2^-103 of its size. Only when that lies so near a point halfway between
// two doubles that the bound cannot tell the side does the exact sign of
// x² + y² - halfway² decide, summed without rounding.

namespace {

using exact::powerOfTwo;
using exact::twoProduct;
using exact::twoSum;

// A pair whose sum is exact: the rounded value and what rounding dropped.
struct Pair {
  double value;
  double error;
};

// The sign of the exact sum of the terms: -1, 0 or 1. The terms are grown
// into a sum of non-overlapping parts of increasing size (Shewchuk's
// expansion), whose largest part has the sign of the whole.
int signOfSum(std::span<const double> terms) {
  std::array<double, 8> parts{};
  std::size_t count = 0;
  for (double term : terms) {
    double carried = term;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
      double sum = 0;
      double error = 0;
      twoSum(carried, parts.at(i), sum, error);
      if (error != 0) {
        parts.at(kept++) = error;
      }
      carried = sum;
    }
    parts.at(kept++) = carried;
    count = kept;
  }
  for (std::size_t i = count; i-- > 0;) {
    if (parts.at(i) != 0) {
      return parts.at(i) > 0 ? 1 : -1;
    }
  }
  return 0;
}

int exponentOf(double value) { return static_cast<int>((bitsOf(value) >> 52) & 0x7ff) - 1023; }

bool oddSignificand(double value) { return (bitsOf(value) & 1) != 0; }

// The squares of the legs, each exactly as a pair.
struct Squares {
  Pair a;
  Pair b;
};

// The sign of (a² + b²) - (c + offset)², exactly; offset is 0 or a power of
// two small beside c.
int signAgainst(const Squares& squares, double c, double offset) {
  double square = 0;
  double squareError = 0;
  twoProduct(c, c, square, squareError);
  const std::array<double, 8> terms = {squares.a.value, squares.a.error,   squares.b.value,
                                       squares.b.error, -square,           -squareError,
                                       -2 * c * offset, -(offset * offset)};
  return signOfSum(terms);
}

// The correctly rounded root of a² + b², for a ≥ b > 0 with a between
// 2^-430 and 2^430 and b no smaller than a × 2^-32, or both whole numbers:
// every product below and every part of one then stays among the normal
// doubles.
double roundedRoot(const Squares& squares) {
  double high = 0;
  double sumError = 0;
  twoSum(squares.a.value, squares.b.value, high, sumError);
  double low = sumError + (squares.a.error + squares.b.error);
  double root = std::sqrt(high);
  double rootSquared = 0;
  double rootSquaredError = 0;
  twoProduct(root, root, rootSquared, rootSquaredError);
  double remainder = ((high - rootSquared) - rootSquaredError) + low;
  double correction = remainder / (root + root);
  double candidate = root + correction;
  double beyond = (root - candidate) + correction;  // the true root is about candidate + beyond
  double unit = powerOfTwo(exponentOf(candidate) - 52);
  bool atPowerOfTwo = (bitsOf(candidate) & ((std::uint64_t{1} << 52) - 1)) == 0;
  double halfGap = beyond < 0 && atPowerOfTwo ? unit / 4 : unit / 2;
  double bound = candidate * 0x1p-90;
  if (std::fabs(std::fabs(beyond) - halfGap) > bound) {
    return candidate;
  }
  // Too near the point halfway to the neighbour on that side to tell.
  double offset = beyond < 0 ? -halfGap : halfGap;
  double neighbour = candidate + (2 * offset);
  int side = signAgainst(squares, candidate, offset);
  if (side == 0) {
    return oddSignificand(candidate) ? neighbour : candidate;
  }
  return (side > 0) == (offset > 0) ? neighbour : candidate;
}

Squares squaresOf(double a, double b) {
  Squares squares{};
  twoProduct(a, a, squares.a.value, squares.a.error);
  twoProduct(b, b, squares.b.value, squares.b.error);
  return squares;
}

// Both legs below the normal doubles: in units of the least subnormal they
// are whole numbers below 2^52, and the answer is the whole number nearest
// the root (no closer spacing exists down there).
double subnormalRoot(double a, double b) {
  const double up = powerOfTwo(537);  // twice over, 2^1074
  double wholeA = (a * up) * up;
  double wholeB = (b * up) * up;
  Squares squares = squaresOf(wholeA, wholeB);
  double root = roundedRoot(squares);
  constexpr double twoTo52 = 0x1p52;
  double whole = root;
  if (root < twoTo52) {
    whole = (root + twoTo52) - twoTo52;
    // A root rounded to a half may hide which whole number is nearer; the
    // true root is never a half, as a² + b² is whole.
    double off = whole - root;
    if (off == 0.5 || off == -0.5) {
      whole = signAgainst(squares, root, 0) > 0 ? root + 0.5 : root - 0.5;
    }
  }
  const double down = powerOfTwo(-537);
  return (whole * down) * down;
}

}  // namespace

double hypotenuse(double x, double y) {
  double a = std::fabs(x);
  double b = std::fabs(y);
  if (std::isinf(a) || std::isinf(b)) {
    return HUGE_VAL;
  }
  if (std::isnan(a) || std::isnan(b)) {
    return a + b;
  }
  if (a < b) {
    std::swap(a, b);
  }
  // Beyond 2^30 times smaller, b moves the root by less than half an ulp
  // of a, upwards, so a is the nearest double.
  if (b == 0 || exponentOf(a) - exponentOf(b) > 30) {
    return a;
  }
  if (a < DBL_MIN) {
    return subnormalRoot(a, b);
  }
  // Scaled by powers of two, exactly, into the range where the squares
  // and their parts are all normal doubles; the scaled answer is already
  // rounded, and scales back exactly (or overflows, as the true one does).
  int exponent = exponentOf(a);
  int shift = exponent > 400 ? -600 : exponent < -400 ? 600 : 0;
  if (shift == 0) {
    return roundedRoot(squaresOf(a, b));
  }
  double scale = powerOfTwo(shift);
  double root = roundedRoot(squaresOf(a * scale, b * scale));
  return root * powerOfTwo(-shift);
}
