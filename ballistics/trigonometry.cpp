#include <cfloat>
#include <cstdint>
#include <cstring>

#include "ballistics.h"
#include "exact_arithmetic.h"

// The exact sums and products below need every double operation rounded
// once, to a double: not kept wider, as on the x87. (ballistics.h refuses
// any other build.)
static_assert(FLT_EVAL_METHOD == 0, "double arithmetic must round to double");

// Each function first estimates its result as an unevaluated sum of two
// doubles with a proven bound on the error, and returns the nearest double
// when every value within the bound rounds to it. The sine and the cosine
// of the arguments the program meets most start from a quicker estimate,
// with a looser bound; where it cannot decide (about one argument in
// three hundred) they make the careful one. Where that cannot decide
// either (about one argument in ten thousand) the function computes the
// result again in wide fixed point, to within 2^-200 of itself: by the
// count of doubles, the hardest of them are expected to have results
// about 2^-120 from a tie between two doubles, nowhere near that close.
// Only IEEE 754 double operations, each rounded to nearest, and 64-bit
// integer operations are used: with contraction off, every build on every
// processor computes the same bits.

namespace {

using exact::fastTwoSum;
using exact::powerOfTwo;
using exact::twoProduct;
using exact::twoSum;

// ---------------------------------------------------------------- wide fixed point

// A value from 0 to 2^32: limb[10] is the whole part, limb[9] down to
// limb[0] the fraction, 320 bits of it.
constexpr int wideLimbs = 11;
constexpr int fractionBits = 320;
struct Wide {
  std::uint32_t limb[wideLimbs];
};

constexpr std::uint64_t lowHalf = 0xffffffffU;

#include "trigonometry_tables.inc"

Wide wideWhole(std::uint32_t whole) {
  Wide result{};
  result.limb[wideLimbs - 1] = whole;
  return result;
}

Wide add(const Wide& a, const Wide& b) {
  Wide result{};
  std::uint64_t carry = 0;
  for (int i = 0; i < wideLimbs; ++i) {
    carry += std::uint64_t{a.limb[i]} + b.limb[i];
    result.limb[i] = static_cast<std::uint32_t>(carry);
    carry >>= 32;
  }
  return result;
}

// a - b, where a is at least b.
Wide subtract(const Wide& a, const Wide& b) {
  Wide result{};
  std::uint64_t borrow = 0;
  for (int i = 0; i < wideLimbs; ++i) {
    std::uint64_t difference = std::uint64_t{a.limb[i]} - b.limb[i] - borrow;
    result.limb[i] = static_cast<std::uint32_t>(difference);
    borrow = (difference >> 32) & 1;
  }
  return result;
}

bool less(const Wide& a, const Wide& b) {
  for (int i = wideLimbs - 1; i >= 0; --i) {
    if (a.limb[i] != b.limb[i]) {
      return a.limb[i] < b.limb[i];
    }
  }
  return false;
}

bool isZero(const Wide& a) {
  for (std::uint32_t limb : a.limb) {
    if (limb != 0) {
      return false;
    }
  }
  return true;
}

// The product, its fraction cut after 320 bits (an error below 2^-320);
// the whole part of the product must be below 2^32.
Wide multiply(const Wide& a, const Wide& b) {
  std::uint32_t full[2 * wideLimbs] = {};
  for (int i = 0; i < wideLimbs; ++i) {
    std::uint64_t carry = 0;
    for (int j = 0; j < wideLimbs; ++j) {
      carry += std::uint64_t{a.limb[i]} * b.limb[j] + full[i + j];
      full[i + j] = static_cast<std::uint32_t>(carry);
      carry >>= 32;
    }
    full[i + wideLimbs] = static_cast<std::uint32_t>(carry);
  }
  Wide result{};
  std::memcpy(result.limb, full + (wideLimbs - 1), sizeof result.limb);
  return result;
}

Wide timesSmall(const Wide& a, std::uint32_t factor) {
  Wide result{};
  std::uint64_t carry = 0;
  for (int i = 0; i < wideLimbs; ++i) {
    carry += std::uint64_t{a.limb[i]} * factor;
    result.limb[i] = static_cast<std::uint32_t>(carry);
    carry >>= 32;
  }
  return result;
}

// Cut after 320 bits, like the product.
Wide dividedBySmall(const Wide& a, std::uint32_t divisor) {
  Wide result{};
  std::uint64_t remainder = 0;
  for (int i = wideLimbs - 1; i >= 0; --i) {
    std::uint64_t part = (remainder << 32) | a.limb[i];
    result.limb[i] = static_cast<std::uint32_t>(part / divisor);
    remainder = part % divisor;
  }
  return result;
}

void setBit(Wide& a, int position) {
  if (position >= 0 && position < 32 * wideLimbs) {
    a.limb[position / 32] |= std::uint32_t{1} << (position % 32);
  }
}

// ---------------------------------------------------------------- the bits of a double

constexpr std::uint64_t signBit = std::uint64_t{1} << 63;
constexpr std::uint64_t hiddenBit = std::uint64_t{1} << 52;
constexpr std::uint64_t mantissaBits = hiddenBit - 1;

double magnitude(double x) { return fromBits(bitsOf(x) & ~signBit); }

double withSignOf(double value, double sign) {
  return fromBits((bitsOf(value) & ~signBit) | (bitsOf(sign) & signBit));
}

// A finite, normal, positive x as mantissa x 2^exponent, the mantissa of 53 bits.
void split(double x, std::uint64_t& mantissa, int& exponent) {
  std::uint64_t bits = bitsOf(x);
  mantissa = (bits & mantissaBits) | hiddenBit;
  exponent = static_cast<int>(bits >> 52) - 1075;
}

// A positive normal double from 2^-268 up, exactly.
Wide wideOf(double x) {
  std::uint64_t mantissa = 0;
  int exponent = 0;
  split(x, mantissa, exponent);
  Wide result{};
  for (int bit = 0; bit < 53; ++bit) {
    if (((mantissa >> bit) & 1) != 0) {
      setBit(result, bit + exponent + fractionBits);
    }
  }
  return result;
}

int highestBit(const Wide& a) {
  for (int i = wideLimbs - 1; i >= 0; --i) {
    if (a.limb[i] != 0) {
      return (32 * i) + 31 - __builtin_clz(a.limb[i]);
    }
  }
  return -1;
}

std::uint32_t limbAt(const Wide& a, int index) { return index >= 0 ? a.limb[index] : 0; }

// The 64 bits of a from bit `top` down (bits below 0 are zeros).
std::uint64_t bitsFrom(const Wide& a, int top) {
  if (top < 0) {
    return 0;
  }
  int index = top / 32;
  int offset = top % 32;
  std::uint64_t high = (std::uint64_t{a.limb[index]} << 32) | limbAt(a, index - 1);
  if (offset == 31) {
    return high;
  }
  return (high << (31 - offset)) | (limbAt(a, index - 2) >> (offset + 1));
}

bool anyBitBelow(const Wide& a, int position) {
  for (int bit = 0; bit < position; ++bit) {
    if (((a.limb[bit / 32] >> (bit % 32)) & 1) != 0) {
      return true;
    }
  }
  return false;
}

// The nonzero value, taken as exact, rounded to the nearest double (it is
// never below 2^-300 here, nor anywhere near a tie between two doubles).
double nearestDouble(const Wide& a) {
  int top = highestBit(a);
  std::uint64_t bits = bitsFrom(a, top);
  std::uint64_t mantissa = bits >> 11;
  bool roundBit = ((bits >> 10) & 1) != 0;
  bool sticky = (bits & 0x3ff) != 0 || anyBitBelow(a, top - 63);
  if (roundBit && (sticky || (mantissa & 1) != 0)) {
    ++mantissa;
  }
  // A mantissa carried to 2^53 still converts exactly.
  return static_cast<double>(mantissa) * powerOfTwo(top - 52 - fractionBits);
}

// The nonzero value, truncated after 106 significant bits, as a double and
// the rest.
void pairOf(const Wide& a, double& high, double& low) {
  int top = highestBit(a);
  std::uint64_t first = bitsFrom(a, top);
  std::uint64_t second = bitsFrom(a, top - 64);
  std::uint64_t rest = ((first & 0x7ff) << 42) | (second >> 22);
  high = static_cast<double>(first >> 11) * powerOfTwo(top - 52 - fractionBits);
  low = static_cast<double>(rest) * powerOfTwo(top - 105 - fractionBits);
}

// A result's estimate: high + low is within `error` of the exact value.
struct Estimate {
  double high;
  double low;
  double error;
};

// An estimate with low at most an ulp of high, within `bound` of the exact
// value relative to it. The bound is widened by a millionth for the
// rounding of low - error and low + error in decided().
Estimate withinRelative(double high, double low, double bound) {
  return {high, low, magnitude(high) * (bound * (1 + 0x1p-20))};
}

// Whether every value within the estimate's error rounds to one double:
// rounding to nearest is monotonic, so it does when the two ends do.
bool decided(const Estimate& estimate, double& result) {
  double below = estimate.high + (estimate.low - estimate.error);
  double above = estimate.high + (estimate.low + estimate.error);
  result = below;
  return below == above;
}

// ---------------------------------------------------------------- reduction by quarter turns
//
// x = (quarter turns) x pi/2 + reduced. The reduced argument is
// x x 2/pi less its nearest whole number, times pi/2, from a window of
// 320 bits of 2/pi picked by x's exponent, so that it is exact to 2^-265
// (in quarter turns) for every double. Bits of 2/pi that give x x 2/pi a
// multiple of 4 are left out: they cannot change the result.

struct Reduced {
  int quarterTurns;   // modulo 4
  bool negative;      // the reduced argument is below zero
  Wide turnFraction;  // its magnitude in quarter turns, at most 1/2
};

// The 32 bits of 2/pi from bit `firstBit` on (bit 1 is the first after
// the point; those before it are zeros).
std::uint32_t twoOverPiWord(int firstBit) {
  if (firstBit < 1) {
    return firstBit <= -31 ? 0 : twoOverPiBits[0] >> (1 - firstBit);
  }
  int position = firstBit - 1;
  int word = position / 32;
  int offset = position % 32;
  std::uint32_t high = twoOverPiBits[word] << offset;
  return offset == 0 ? high : high | (twoOverPiBits[word + 1] >> (32 - offset));
}

// For |x| from about pi/4 up, finite.
[[gnu::noinline]] Reduced reduce(double x) {
  std::uint64_t mantissa = 0;
  int exponent = 0;
  split(magnitude(x), mantissa, exponent);
  // x = mantissa x 2^exponent; the window's first bit is worth 2^(1-exponent)
  // of 2/pi, so it adds 2 x mantissa to x x 2/pi: bits before it add
  // multiples of 4.
  int first = exponent - 1;
  constexpr int windowLimbs = 10;
  std::uint32_t window[windowLimbs];  // least significant first
  for (int i = 0; i < windowLimbs; ++i) {
    window[windowLimbs - 1 - i] = twoOverPiWord(first + (32 * i));
  }
  // mantissa x window: a 373-bit whole number; its bits from 318 up are
  // whole quarter turns, those below the fraction of one.
  std::uint32_t product[windowLimbs + 2] = {};
  std::uint64_t parts[2] = {mantissa & lowHalf, mantissa >> 32};
  for (int p = 0; p < 2; ++p) {
    std::uint64_t carry = 0;
    for (int i = 0; i < windowLimbs; ++i) {
      carry += parts[p] * window[i] + product[i + p];
      product[i + p] = static_cast<std::uint32_t>(carry);
      carry >>= 32;
    }
    for (int i = windowLimbs + p; carry != 0 && i < windowLimbs + 2; ++i) {
      carry += product[i];
      product[i] = static_cast<std::uint32_t>(carry);
      carry >>= 32;
    }
  }
  Reduced result{};
  result.quarterTurns = static_cast<int>((product[9] >> 30) & 3);
  // The fraction's 318 bits, moved up by 2 to fill the 320 of a Wide.
  Wide fraction{};
  for (int i = windowLimbs - 1; i >= 0; --i) {
    std::uint32_t below = i > 0 ? product[i - 1] >> 30 : 0;
    fraction.limb[i] = (product[i] << 2) | below;
  }
  if ((fraction.limb[windowLimbs - 1] >> 31) != 0) {
    // Half a turn or more: the next quarter turn is nearer.
    result.quarterTurns = (result.quarterTurns + 1) & 3;
    result.negative = true;
    fraction = subtract(wideWhole(1), fraction);
  }
  if ((bitsOf(x) & signBit) != 0) {
    result.quarterTurns = (4 - result.quarterTurns) & 3;
    result.negative = !result.negative;
  }
  result.turnFraction = fraction;
  return result;
}

// The whole number nearest x, from 0 to a few hundred, a half either way:
// any table index that near serves.
int nearIndex(double x) {
  return static_cast<int>(x + 0.5);  // NOLINT(bugprone-incorrect-roundings)
}

// Below this no reduction is needed.
constexpr double reductionStart = 0.785;

// ---------------------------------------------------------------- sine and cosine, estimated

constexpr double tableStep = 256;

// sin or cos of r = high + low, from 0 to a little beyond pi/4, with low at
// most an ulp of high and r within 2^-75 of the reduced argument.
//
// r = a + t, with a = n/256 from the table and |t| <= 1/512, and
// sin(a + t) = S + C t + (C s - S c), cos(a + t) = C - S t - (C c + S s),
// where s = sin t - t and c = 1 - cos t are short series. S + C t is kept
// to about 2^-104; the corrections, below 2^-17.8 of the result, are
// computed in doubles. Of the sine, relative to it: c is within 2^-50.8 of
// itself and S c at most 2^-19 S, S at most twice the result: 2^-68.5 with
// the product's rounding; the sums of the small terms 2^-68.5; s 2^-71.3
// (C is at most 512 times the result); the reduction 2^-75, the series'
// cut 2^-86 and the tables 2^-105: below 2^-67.2 in all, and the cosine's
// terms are smaller.
Estimate sineOrCosineOfReduced(double high, double low, bool wantCosine) {
  int n = nearIndex(high * tableStep);
  double a = n / tableStep;
  double t = high - a;  // exact: high is within a factor 2 of a, or a is 0
  double tLow = low;
  double t2 = (t * t) + (2 * t * tLow);
  double s = -(t * t2) * ((1.0 / 6) - t2 * ((1.0 / 120) - t2 * (1.0 / 5040)));
  double c = t2 * (0.5 - t2 * ((1.0 / 24) - t2 * (1.0 / 720)));
  double sineHigh = sinesOfSteps[n][0];
  double sineLow = sinesOfSteps[n][1];
  double cosineHigh = cosinesOfSteps[n][0];
  double cosineLow = cosinesOfSteps[n][1];
  double first = sineHigh;
  double firstLow = sineLow;
  double slope = cosineHigh;
  double slopeLow = cosineLow;
  double correction = (cosineHigh * s) - (sineHigh * c);
  if (wantCosine) {
    first = cosineHigh;
    firstLow = cosineLow;
    slope = -sineHigh;
    slopeLow = -sineLow;
    correction = -((cosineHigh * c) + (sineHigh * s));
  }
  double productHigh = 0;
  double productLow = 0;
  twoProduct(slope, t, productHigh, productLow);
  double sumHigh = 0;
  double sumLow = 0;
  fastTwoSum(first, productHigh, sumHigh, sumLow);  // |C t| and |S t| are below 2^-9
  double rest = sumLow + (productLow + (firstLow + ((slope * tLow) + (slopeLow * t) + correction)));
  double resultHigh = 0;
  double resultLow = 0;
  fastTwoSum(sumHigh, rest, resultHigh, resultLow);
  return withinRelative(resultHigh, resultLow, 0x1p-67);
}

// The reduced argument in radians: the fraction of a quarter turn, cut
// after 106 bits (2^-105 of itself), times pi/2 in two doubles; the
// products and sums add 2^-103, so it is within 2^-101 of itself.
void reducedRadians(const Reduced& reduced, double& high, double& low) {
  double turnHigh = 0;
  double turnLow = 0;
  pairOf(reduced.turnFraction, turnHigh, turnLow);
  double productHigh = 0;
  double productLow = 0;
  twoProduct(turnHigh, halfPi[0], productHigh, productLow);
  double rest = productLow + ((turnHigh * halfPi[1]) + (turnLow * halfPi[0]));
  fastTwoSum(productHigh, rest, high, low);
}

// Below 2^19, Cody and Waite's x - k pi/2 with k below 2^19 and pi/2 as
// two numbers of 33 bits and a double: the first two products are exact,
// x less the first too (both are over 1/2 and differ by less than 1), the
// next difference is kept exactly as two doubles, and the last product and
// sum and the cut of pi/2 (2^-122) err by at most 2^-98 in all. That is
// 2^-78 of the result from 2^-20 up; below, reduce() decides (about one
// argument in a million).
constexpr double nearReductionEnd = 0x1p19;
constexpr double nearReductionSmallest = 0x1p-20;
constexpr double twoOverPi = 0x1.45f306dc9c883p-1;
constexpr double roundingShift = 0x1.8p52;

// The reduced argument as its magnitude in two doubles, its sign and the
// quarter turns taken off.
struct ReducedPair {
  double high;
  double low;
  bool negative;
  int quarterTurns;
};

// Cody and Waite's step: the whole number of steps nearest x (stepsPerUnit
// being 1/step, rounded), and x less that many steps as high + low, the
// step given as three parts whose first two multiply the count exactly.
double reduceBySteps(double x, double stepsPerUnit, const double (&step)[3], double& high,
                     double& low) {
  // Adding and taking away 1.5 x 2^52 rounds to a whole number.
  double steps = ((x * stepsPerUnit) + roundingShift) - roundingShift;
  double difference = x - (steps * step[0]);
  twoSum(difference, -(steps * step[1]), high, low);
  low -= steps * step[2];
  return steps;
}

bool reduceNear(double x, ReducedPair& reduced) {
  double a = 0;
  double aLow = 0;
  double kd = reduceBySteps(x, twoOverPi, halfPiShort, a, aLow);
  double high = 0;
  double low = 0;
  fastTwoSum(a, aLow, high, low);
  if (magnitude(high) < nearReductionSmallest) {
    return false;
  }
  bool negative = high < 0;
  reduced = {negative ? -high : high, negative ? -low : low, negative,
             static_cast<int>(static_cast<std::int64_t>(kd) & 3)};
  return true;
}

[[gnu::noinline]] ReducedPair reduceFar(double x) {
  Reduced reduced = reduce(x);
  ReducedPair result{0, 0, reduced.negative, reduced.quarterTurns};
  reducedRadians(reduced, result.high, result.low);
  return result;
}

Estimate negated(Estimate e) { return {-e.high, -e.low, e.error}; }

// sin(x + extraQuarterTurns · pi/2), for x = quarterTurns · pi/2 ± r with
// r the magnitude of the reduced argument (- where it is negative): the
// sine or the cosine of r, its sign flipped or not.
struct Turn {
  bool cosine;
  bool flip;
};

Turn turnOf(int quarterTurns, int extraQuarterTurns, bool negative) {
  int turns = (quarterTurns + extraQuarterTurns) & 3;
  // sin(-r) = -sin r and cos(-r) = cos r.
  bool odd = (turns & 1) != 0;
  return {odd, (turns >= 2) != (negative && !odd)};
}

// For 2^-26 <= |x|, finite; cosine turns the result a quarter turn on.
Estimate sineEstimate(double x, int extraQuarterTurns) {
  ReducedPair reduced{magnitude(x), 0, x < 0, 0};
  if (reduced.high > reductionStart &&
      !(reduced.high < nearReductionEnd && reduceNear(x, reduced))) {
    reduced = reduceFar(x);
  }
  Turn turn = turnOf(reduced.quarterTurns, extraQuarterTurns, reduced.negative);
  Estimate result = sineOrCosineOfReduced(reduced.high, reduced.low, turn.cosine);
  return turn.flip ? negated(result) : result;
}

// ---------------------------------------------------------------- sine and cosine, quickly
//
// The arguments the program meets most (headings, elevations, the angle
// table's doubled elevations) are a few turns at most. For them
// x = N h + r with h = pi/512 and |r| <= h/2 (2^-8.35), and
// sin x = sin(Nh) + cos(Nh) r + (cos(Nh) s - sin(Nh) c), with the short
// series s = sin r - r and c = 1 - cos r, from a table of sin(i h) over a
// quarter turn; the cosine is the sine 256 steps on. The one product not
// kept exactly, cos(Nh) r, is bounded by its own size, 2^-53 of it, so
// the bound is tight where sin(Nh) is large; below 0.09 (near a multiple
// of pi, where the result is small) the careful estimate is used instead.
//
// The rest of the error, relative to the result, which is at least 0.0869:
// dropping r^7/5040 from s, at most 2^-70.7, times cos(Nh) over the result
// (11.5 at most), 2^-67.2; c computed without r's low part, 2^-69.6; c's
// roundings, 2^-69; the product sin(Nh) c, 2^-70.6; the four sums of the
// small terms, 2^-68.6; the rounding of low - error and low + error in
// decided(), 2^-70.5 (low is up to 2^-17.5 of the result); the reduction
// (2^-111 absolute), the tables (2^-106), s's other errors (2^-74): below
// 2^-65.9 in all, and 2^-65 is used.

constexpr double quickEnd = 0x1p10;
constexpr double quickSmallest = 0.09;
constexpr std::int64_t stepsPerQuarterTurn = 256;

// sin(step x h), from the table, for any whole number of steps.
void sineOfStep(std::int64_t step, double& high, double& low) {
  std::int64_t quarter = (step >> 8) & 3;
  std::int64_t i = step & (stepsPerQuarterTurn - 1);
  std::int64_t index = (quarter & 1) != 0 ? stepsPerQuarterTurn - i : i;
  std::uint64_t sign = static_cast<std::uint64_t>(quarter >> 1) << 63;
  high = fromBits(bitsOf(sinesOfQuickSteps[index][0]) ^ sign);
  low = fromBits(bitsOf(sinesOfQuickSteps[index][1]) ^ sign);
}

// For |x| below 2^10; false where the estimate is not made.
bool quickSineEstimate(double x, int quarterTurns, Estimate& estimate) {
  if (!(magnitude(x) < quickEnd)) {
    return false;
  }
  // |steps| is below 2^18, so its products by the first two parts of h
  // are exact, and so is x less the first: both are multiples of x's last
  // place or of the product's, whichever is smaller, and below 2^-9.3.
  double r = 0;
  double rLow = 0;
  double steps = reduceBySteps(x, quickStepsPerRadian, quickStep, r, rLow);
  std::int64_t step = static_cast<std::int64_t>(steps) + (stepsPerQuarterTurn * quarterTurns);
  double first = 0;
  double firstLow = 0;
  sineOfStep(step, first, firstLow);
  if (magnitude(first) < quickSmallest) {
    return false;
  }
  double slope = 0;
  double slopeLow = 0;
  sineOfStep(step + stepsPerQuarterTurn, slope, slopeLow);
  double r2 = r * r;
  double s = -(r * r2) * ((1.0 / 6) - (r2 * (1.0 / 120)));
  double c = r2 * (0.5 - r2 * ((1.0 / 24) - (r2 * (1.0 / 720))));
  double product = slope * r;
  double high = first + product;
  // Exact: |first| is at least 0.09 and |product| at most 2^-8.3.
  double sumLow = (first - high) + product;
  double small = ((slope * rLow) + (slopeLow * r)) + ((slope * s) - (first * c));
  double low = sumLow + (firstLow + small);
  double error = (magnitude(product) * 0x1.00001p-53) + (magnitude(high) * 0x1p-65);
  estimate = {high, low, error};
  return true;
}

// ---------------------------------------------------------------- sine and cosine, wide

// sin r or cos r for the wide r from 0 to pi/4, by their series, every
// term cut after 320 bits: about 2^-313 in all.
Wide sineOrCosineWide(const Wide& r, bool wantCosine) {
  Wide square = multiply(r, r);
  Wide term = wantCosine ? wideWhole(1) : r;
  Wide positive = term;
  Wide negative{};
  for (std::uint32_t k = wantCosine ? 1 : 2; !isZero(term); k += 2) {
    term = dividedBySmall(multiply(term, square), k * (k + 1));
    Wide& sum = ((k / 2) % 2 == (wantCosine ? 0U : 1U)) ? negative : positive;
    sum = add(sum, term);
  }
  return subtract(positive, negative);
}

// The same for the argument x itself; within 2^-200 of the exact result,
// the reduced argument's error showing most where it is smallest (about
// 2^-62 of a quarter turn at the nearest, for any double).
[[gnu::noinline]] double sineWide(double x, int extraQuarterTurns) {
  Wide r{};
  bool negative = x < 0;
  int quarterTurns = 0;
  if (magnitude(x) > reductionStart) {
    Reduced reduced = reduce(x);
    r = multiply(add(reduced.turnFraction, reduced.turnFraction), quarterPiWide);
    negative = reduced.negative;
    quarterTurns = reduced.quarterTurns;
  } else {
    r = wideOf(magnitude(x));
  }
  Turn turn = turnOf(quarterTurns, extraQuarterTurns, negative);
  double result = nearestDouble(sineOrCosineWide(r, turn.cosine));
  return turn.flip ? -result : result;
}

// ---------------------------------------------------------------- arc tangent

constexpr double arcTangentStep = 64;
// Beyond this the arc tangent is within 2^-60 of pi/2, so nearer to
// halfPi[0] than to any other double (pi/2 is 2^-53.9 above it, and the
// next double 2^-52 away).
constexpr double nearQuarterTurn = 0x1p60;

// For 2^-27 <= |x| <= 2^60.
//
// atan v = atan c + atan u with c = i/64 nearest v and
// u = (v - c) / (1 + v c), |u| <= 1/128 (above 1, atan of 1/x and u =
// (1 - c x) / (x + c), from pi/2). u is kept to about 2^-100 of itself.
// The series atan u - u, at most u^3/3, is within 2^-50.1 of itself, and
// the result is at least 2^-7, or about u where c is 0: 2^-65.7 of it; the
// sums of the small terms add 2^-67 and the series' cut 2^-88, below
// 2^-65.3 in all.
Estimate arcTangentEstimate(double x) {
  double v = magnitude(x);
  bool above = v > 1;
  int i = nearIndex(above ? arcTangentStep / v : v * arcTangentStep);
  double c = i / arcTangentStep;
  double numeratorHigh = 0;
  double numeratorLow = 0;
  double denominatorHigh = 0;
  double denominatorLow = 0;
  double productHigh = 0;
  double productLow = 0;
  twoProduct(c, v, productHigh, productLow);  // exact either way: c has 7 bits
  if (above) {
    twoSum(1 - productHigh, -productLow, numeratorHigh, numeratorLow);
    twoSum(v, c, denominatorHigh, denominatorLow);
  } else {
    numeratorHigh = v - c;  // exact: v is within a factor 2 of c, or c is 0
    twoSum(1, productHigh, denominatorHigh, denominatorLow);
    denominatorLow += productLow;
  }
  double u = numeratorHigh / denominatorHigh;
  double backHigh = 0;
  double backLow = 0;
  twoProduct(u, denominatorHigh, backHigh, backLow);
  double remainder = (((numeratorHigh - backHigh) - backLow) + numeratorLow) - (u * denominatorLow);
  double uLow = remainder / denominatorHigh;
  double u2 = u * u;
  double series =
      u * u2 * (-1.0 / 3 + u2 * (1.0 / 5 + u2 * (-1.0 / 7 + u2 * (1.0 / 9 + u2 * (-1.0 / 11)))));
  double sumHigh = 0;
  double sumLow = 0;
  twoSum(arcTangentsOfSteps[i][0], u, sumHigh, sumLow);
  double rest = sumLow + (uLow + (arcTangentsOfSteps[i][1] + series));
  if (above) {
    double turnHigh = 0;
    double turnLow = 0;
    twoSum(halfPi[0], -sumHigh, turnHigh, turnLow);
    sumHigh = turnHigh;
    rest = turnLow + (halfPi[1] - rest);
  }
  double high = 0;
  double low = 0;
  fastTwoSum(sumHigh, rest, high, low);
  Estimate result = withinRelative(high, low, 0x1p-65);
  return x < 0 ? negated(result) : result;
}

// 2^(320 - exponent) / mantissa, cut: 1/x in wide fixed point, bit by bit.
Wide reciprocalWide(double x) {
  std::uint64_t mantissa = 0;
  int exponent = 0;
  split(x, mantissa, exponent);
  Wide result{};
  std::uint64_t remainder = 1;
  for (int position = fractionBits - exponent; position >= 0; --position) {
    if (remainder >= mantissa) {
      remainder -= mantissa;
      setBit(result, position);
    }
    remainder <<= 1;
  }
  return result;
}

// 1/d for d from 1 to 2^8, by Newton's steps from the double estimate,
// each doubling the bits that are right.
Wide reciprocalOfWide(const Wide& d) {
  Wide result = wideOf(1 / nearestDouble(d));
  Wide one = wideWhole(1);
  for (int step = 0; step < 3; ++step) {
    Wide product = multiply(d, result);
    if (less(product, one)) {
      result = add(result, multiply(result, subtract(one, product)));
    } else {
      result = subtract(result, multiply(result, subtract(product, one)));
    }
  }
  return result;
}

// atan |x| to about 2^-300, by the same reduction as the estimate.
[[gnu::noinline]] double arcTangentWide(double x) {
  double magnitudeOfX = magnitude(x);
  bool above = magnitudeOfX > 1;
  Wide v = above ? reciprocalWide(magnitudeOfX) : wideOf(magnitudeOfX);
  auto i = static_cast<std::uint32_t>(
      nearIndex(above ? arcTangentStep / magnitudeOfX : magnitudeOfX * arcTangentStep));
  // u = (64 v - i) / (64 + i v).
  Wide scaled = timesSmall(v, 64);
  bool negative = less(scaled, wideWhole(i));
  Wide numerator = negative ? subtract(wideWhole(i), scaled) : subtract(scaled, wideWhole(i));
  Wide u = multiply(numerator, reciprocalOfWide(add(wideWhole(64), timesSmall(v, i))));
  Wide square = multiply(u, u);
  Wide power = u;
  Wide positive = u;
  Wide negativeTerms{};
  for (std::uint32_t k = 3; !isZero(power); k += 2) {
    power = multiply(power, square);
    Wide& sum = (k % 4 == 3) ? negativeTerms : positive;
    sum = add(sum, dividedBySmall(power, k));
  }
  Wide series = subtract(positive, negativeTerms);
  Wide result = negative ? subtract(arcTangentsOfStepsWide[i], series)
                         : add(arcTangentsOfStepsWide[i], series);
  if (above) {
    result = subtract(halfPiWide, result);
  }
  double rounded = nearestDouble(result);
  return x < 0 ? -rounded : rounded;
}

// Below this, sin x and atan x round to x, and cos x to 1: the series'
// second term is below half of x's last place.
constexpr double sineIsArgument = 0x1p-26;
constexpr double arcTangentIsArgument = 0x1p-27;
constexpr double cosineIsOne = 0x1p-27;

bool isFinite(double x) { return (bitsOf(x) & ~signBit) < (std::uint64_t{0x7ff} << 52); }

// The careful estimate, else the wide path; out of line, so that the quick
// path has little to set up.
[[gnu::noinline]] double carefulSine(double x, int quarterTurns) {
  if (!isFinite(x)) {
    return x - x;
  }
  double result = 0;
  return decided(sineEstimate(x, quarterTurns), result) ? result : sineWide(x, quarterTurns);
}

// sin(x + quarterTurns · pi/2), the cosine being the sine a quarter turn on:
// the first estimate whose error decides the rounding, else the wide path.
double turnedSine(double x, int quarterTurns) {
  double result = 0;
  Estimate estimate{};
  if (quickSineEstimate(x, quarterTurns, estimate) && decided(estimate, result)) {
    return result;
  }
  return carefulSine(x, quarterTurns);
}

}  // namespace

double sine(double x) { return magnitude(x) < sineIsArgument ? x : turnedSine(x, 0); }

double cosine(double x) { return magnitude(x) < cosineIsOne ? 1 : turnedSine(x, 1); }

double arcTangent(double x) {
  double v = magnitude(x);
  if (v < arcTangentIsArgument) {
    return x;
  }
  if (x != x) {
    return x + x;
  }
  if (v > nearQuarterTurn) {
    return withSignOf(halfPi[0], x);
  }
  double result = 0;
  return decided(arcTangentEstimate(x), result) ? result : arcTangentWide(x);
}
