#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <string_view>

#include "calculations.h"

// The families of doubles on which the table's row formatter is held to
// snprintf, shared by the unit tests (a small count) and the long proof in
// bench/ (a large one). Each family calls `check` on every value it makes;
// `count` is how many random values it draws per draw of its own.

namespace rowcases {

inline double fromBits(std::uint64_t bits) {
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

inline std::uint64_t toBits(double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

constexpr std::uint64_t signBit = std::uint64_t{1} << 63;
constexpr std::uint64_t mantissaMask = (std::uint64_t{1} << 52) - 1;

// The value and its neighbours up to `ulps` steps away on either side, with
// both signs.
template <typename Check>
void aroundBothSigns(double value, int ulps, Check& check) {
  for (double sign : {1.0, -1.0}) {
    double below = std::fabs(value);
    double above = below;
    check(sign * below);
    for (int i = 0; i < ulps; ++i) {
      below = std::nextafter(below, 0.0);
      above = std::nextafter(above, DBL_MAX);
      check(sign * below);
      check(sign * above);
    }
  }
}

// Both zeros, the ends of the subnormals and of the normal doubles, and
// random subnormal patterns of either sign.
template <typename Check>
void zerosAndSubnormals(std::uint64_t count, std::mt19937_64& generator, Check& check) {
  check(0.0);
  check(-0.0);
  aroundBothSigns(DBL_TRUE_MIN, 4, check);
  aroundBothSigns(DBL_MIN, 4, check);
  for (std::uint64_t i = 0; i < count; ++i) {
    check(fromBits(generator() & (signBit | mantissaMask)));
  }
}

// Values exactly halfway between two thousandths, which printf rounds to the
// even one. x * 1000 ends in exactly .5 only for odd multiples of 1/16, so
// these are j / 16 for odd j of every bit length up to the 53 a double
// holds, with their neighbours; and the nearest doubles to the decimal
// halves k + 0.0005 at every decimal magnitude, which are not halves at all.
template <typename Check>
void halfways(std::uint64_t count, std::mt19937_64& generator, Check& check) {
  for (int bitLength = 1; bitLength <= 53; ++bitLength) {
    std::uint64_t low = std::uint64_t{1} << (bitLength - 1);
    std::uint64_t span = low;
    std::uniform_int_distribution<std::uint64_t> pick(0, span - 1);
    aroundBothSigns(static_cast<double>(low | 1) / 16, 2, check);
    aroundBothSigns(static_cast<double>((low + span - 1) | 1) / 16, 2, check);
    for (std::uint64_t i = 0; i < count; ++i) {
      aroundBothSigns(static_cast<double>((low + pick(generator)) | 1) / 16, 1, check);
    }
  }
  double magnitude = 1;
  for (int digits = 1; digits <= 16; ++digits, magnitude *= 10) {
    std::uniform_int_distribution<std::uint64_t> pick(0, static_cast<std::uint64_t>(magnitude));
    for (std::uint64_t i = 0; i < count; ++i) {
      auto thousandths = static_cast<double>(pick(generator));
      aroundBothSigns((thousandths + 0.5) / 1000, 2, check);
      aroundBothSigns(static_cast<double>(pick(generator)) + 0.0005, 2, check);
    }
  }
}

// Every place where a field gains a character: at each power of ten from
// 10^-3 to 10^17, the value itself and the value that rounds up to it, with
// their neighbours, beside the widths of both fields; and the magnitude at
// which the formatter hands over to the C library.
template <typename Check>
void nearFieldWidths(Check& check) {
  double power = 0.001;
  for (int exponent = -3; exponent <= 17; ++exponent, power *= 10) {
    aroundBothSigns(power, 4, check);
    aroundBothSigns(power - 0.0005, 4, check);
    aroundBothSigns(power + 0.0005, 4, check);
  }
  for (double edge : {999.9995, 9999.9995, 99.9995, 999999.9995, 99999.9995, 9999999.9995}) {
    aroundBothSigns(edge, 8, check);
  }
  aroundBothSigns(9007199254740992.0, 8, check);  // 2^53
}

// Random bit patterns: any at all (infinities, NaNs and huge values among
// them), and patterns whose exponent is spread evenly over the magnitudes
// the formatter handles itself, up to just above them.
template <typename Check>
void randomPatterns(std::uint64_t count, std::mt19937_64& generator, Check& check) {
  std::uniform_int_distribution<std::uint64_t> exponent(0, 1080);
  for (std::uint64_t i = 0; i < count; ++i) {
    check(fromBits(generator()));
    std::uint64_t bits = generator();
    check(fromBits((bits & (signBit | mantissaMask)) | (exponent(generator) << 52)));
  }
}

// A value as snprintf's "%*.3f" writes it. glibc writes a NaN's sign
// ("-nan"), as the rows do; mingw's printf leaves it out, so the sign of a
// NaN is written here.
inline std::string fieldWithPrintf(double value, int width) {
  char text[artilleryRowCapacity + 1];
  int length = std::isnan(value) ? std::snprintf(text, sizeof text, "%*s", width,
                                                 std::signbit(value) ? "-nan" : "nan")
                                 : std::snprintf(text, sizeof text, "%*.3f", width, value);
  if (length < 0 || static_cast<std::size_t>(length) >= sizeof text) {
    return "(snprintf failed)";
  }
  return {text, static_cast<std::size_t>(length)};
}

// The row that snprintf makes of the two values.
inline std::string rowWithPrintf(double varied, double range) {
  return fieldWithPrintf(varied, 7) + "        " + fieldWithPrintf(range, 10) + "\n";
}

// Holds the formatter to snprintf on each value in both columns; counts the
// values checked and keeps the first that differs.
struct Comparison {
  std::uint64_t checked = 0;
  std::uint64_t differing = 0;
  double firstDiffering = 0;
  ArtilleryRow row{};

  void operator()(double value) {
    ++checked;
    std::string_view mine = formatArtilleryRow(value, value, row);
    if (mine != rowWithPrintf(value, value)) {
      if (differing == 0) {
        firstDiffering = value;
      }
      ++differing;
    }
  }
};

}  // namespace rowcases
