#pragma once

#include <cstdint>

#include "ballistics.h"

// Dekker's and Knuth's error-free transformations, shared by the
// hypotenuse and the trigonometry (not part of the library's interface):
// with rounding to nearest and no overflow, high + low is exactly the sum
// or the product. Every step must be rounded once, as written: the build
// turns contraction off.

namespace exact {

inline void twoSum(double a, double b, double& high, double& low) {
  high = a + b;
  double bPart = high - a;
  low = (a - (high - bPart)) + (b - bPart);
}

// Where |a| is at least |b| (or a is zero).
inline void fastTwoSum(double a, double b, double& high, double& low) {
  high = a + b;
  low = b - (high - a);
}

// Far from overflow and underflow: each factor is split into halves of 26
// significant bits or fewer (Dekker's split, by 2^27 + 1), whose products
// are exact.
inline void twoProduct(double a, double b, double& high, double& low) {
  constexpr double splitter = 134217729.0;
  high = a * b;
  double aSplit = splitter * a;
  double aHigh = aSplit - (aSplit - a);
  double aLow = a - aHigh;
  double bSplit = splitter * b;
  double bHigh = bSplit - (bSplit - b);
  double bLow = b - bHigh;
  low = (((aHigh * bHigh - high) + aHigh * bLow) + aLow * bHigh) + aLow * bLow;
}

// 2^exponent, for a normal result.
inline double powerOfTwo(int exponent) {
  return fromBits(static_cast<std::uint64_t>(exponent + 1023) << 52);
}

}  // namespace exact
