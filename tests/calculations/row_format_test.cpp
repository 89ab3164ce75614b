#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

#include "calculations.h"
#include "row_cases.h"

namespace {

std::string withPrintf(double varied, double range) {
  return rowcases::rowWithPrintf(varied, range);
}

std::string formatted(double varied, double range) {
  ArtilleryRow row;
  return std::string(formatArtilleryRow(varied, range, row));
}

constexpr double infinity = std::numeric_limits<double>::infinity();
constexpr double quietNan = std::numeric_limits<double>::quiet_NaN();

// Values where a hand-made fixed-point formatter tends to go wrong: signs of
// zero, rounding to zero and up at the third decimal, exact binary halves,
// carries that add a digit, field widths met and passed, extremes.
const double awkward[] = {
    0.0,      -0.0,      -0.0004,   0.0004,     0.0005,      -0.0005,     0.0015,
    0.0625,   0.1875,    -0.0625,   2.0005,     1.0005,      0.9995,      99.9995,
    999.9995, -999.9995, 9999.9995, 99999.9995, 999999.9995, -99999.9995, 123.4565,
    0.001,    -0.001,    1000.0,    -100.0,     -1000.0,     1e7,         -1e7,
    1e15,     1e300,     -1e300,    DBL_MAX,    -DBL_MAX,    DBL_MIN,     DBL_TRUE_MIN,
    infinity, -infinity, quietNan,  -quietNan,  0.00177427,  228.686,     -116.104,
};

TEST(ArtilleryRow, MatchesPrintfOnAwkwardValues) {
  for (double varied : awkward) {
    for (double range : awkward) {
      ASSERT_EQ(formatted(varied, range), withPrintf(varied, range)) << varied << ' ' << range;
    }
  }
}

TEST(ArtilleryRow, MatchesPrintfOnRandomValues) {
  std::mt19937_64 generator(20261222);
  std::uniform_real_distribution<double> tableValue(-20000, 20000);
  std::uniform_int_distribution<int> exponent(-12, 40);
  for (int i = 0; i < 200000; ++i) {
    // Any bit pattern: every exponent, subnormals, infinities and NaNs.
    double raw = std::bit_cast<double>(generator());
    // Values like the table's, some landing right on a half at the fourth
    // decimal in their decimal spelling.
    double plain = tableValue(generator);
    double half = std::round(plain * 1000) / 1000 + 0.0005;
    double scaled = plain * std::pow(10.0, exponent(generator));
    for (auto [varied, range] :
         {std::pair{raw, plain}, std::pair{plain, raw}, std::pair{half, scaled}}) {
      ASSERT_EQ(formatted(varied, range), withPrintf(varied, range)) << varied << ' ' << range;
    }
  }
}

// The families of the long proof (scripts/proofs/row_format_proof.sh), each at a
// count that keeps the whole set to a moment.
struct Family {
  const char* name;
  void (*run)(rowcases::Comparison& comparison, std::mt19937_64& generator);
};

const Family families[] = {
    {"zeros and subnormals",
     [](rowcases::Comparison& c, std::mt19937_64& g) { rowcases::zerosAndSubnormals(2000, g, c); }},
    {"halfways",
     [](rowcases::Comparison& c, std::mt19937_64& g) { rowcases::halfways(200, g, c); }},
    {"near the field widths",
     [](rowcases::Comparison& c, std::mt19937_64&) { rowcases::nearFieldWidths(c); }},
    {"random bit patterns",
     [](rowcases::Comparison& c, std::mt19937_64& g) { rowcases::randomPatterns(20000, g, c); }},
};

TEST(ArtilleryRow, MatchesPrintfOnEachFamilyOfTheProof) {
  for (const Family& family : families) {
    std::mt19937_64 generator(20261222);
    rowcases::Comparison comparison;
    family.run(comparison, generator);
    EXPECT_GT(comparison.checked, 0U) << family.name;
    EXPECT_EQ(comparison.differing, 0U)
        << family.name << ": first at " << std::hexfloat << comparison.firstDiffering;
  }
}

}  // namespace
