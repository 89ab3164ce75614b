#include <gtest/gtest.h>
#include <mpfr.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "ballistics.h"

// The model's hypotenuse against MPFR's, which rounds the exact value once
// to the nearest double: every bit must agree, over millions of arguments
// from the whole range of the doubles and the families where rounding is
// hardest to decide.

namespace {

// MPFR with the exponent range and the subnormals of a double, so that
// results below the normals and beyond the largest round as a double's do.
class Reference {
 public:
  Reference() {
    mpfr_set_emin(-1073);
    mpfr_set_emax(1024);
    mpfr_inits2(53, x_, y_, result_, static_cast<mpfr_ptr>(nullptr));
  }
  ~Reference() { mpfr_clears(x_, y_, result_, static_cast<mpfr_ptr>(nullptr)); }
  Reference(const Reference&) = delete;
  Reference& operator=(const Reference&) = delete;

  double hypotenuse(double x, double y) {
    mpfr_set_d(x_, x, MPFR_RNDN);
    mpfr_set_d(y_, y, MPFR_RNDN);
    int inexact = mpfr_hypot(result_, x_, y_, MPFR_RNDN);
    mpfr_subnormalize(result_, inexact, MPFR_RNDN);
    return mpfr_get_d(result_, MPFR_RNDN);
  }

 private:
  mpfr_t x_{}, y_{}, result_{};
};

// Counts the arguments checked and those where the C library's hypot is
// not the correctly rounded one, for the figures printed at the end.
struct Tally {
  long checked = 0;
  long libraryDiffers = 0;
};

::testing::AssertionResult agrees(Reference& reference, Tally& tally, double x, double y) {
  double expected = reference.hypotenuse(x, y);
  double actual = hypotenuse(x, y);
  ++tally.checked;
  tally.libraryDiffers += bitsOf(std::hypot(x, y)) != bitsOf(expected) ? 1 : 0;
  if (bitsOf(actual) == bitsOf(expected)) {
    return ::testing::AssertionSuccess();
  }
  char text[160];
  (void)std::snprintf(text, sizeof text, "hypotenuse(%a, %a) is %a, not %a", x, y, actual,
                      expected);
  return ::testing::AssertionFailure() << text;
}

using Random = std::mt19937_64;

double significand(Random& random) { return 1 + (static_cast<double>(random() >> 12) * 0x1p-52); }

int anyExponent(Random& random) { return static_cast<int>(random() % 2098) - 1074; }

// A Pythagorean triple whose hypotenuse is an odd whole number between 2^53
// and 2^54 with both legs below 2^53: the exact root lies halfway between
// two doubles. Legs are returned scaled by a power of two; false when the
// draw made no such triple.
bool halfwayTriple(Random& random, double& x, double& y) {
  std::uint64_t q = 40000000 + (random() % 8000000);
  std::uint64_t p = (2 * q) + 1 + (2 * (random() % 1000));
  std::uint64_t hypotenuse = (p * p) + (q * q);
  std::uint64_t legA = (p * p) - (q * q);
  std::uint64_t legB = 2 * p * q;
  constexpr std::uint64_t twoTo53 = std::uint64_t{1} << 53;
  if (hypotenuse <= twoTo53 || hypotenuse >= 2 * twoTo53 || legA >= twoTo53 || legB >= twoTo53) {
    return false;
  }
  int exponent = static_cast<int>(random() % 1900) - 960;
  x = std::ldexp(static_cast<double>(legA), exponent);
  y = std::ldexp(static_cast<double>(legB), exponent);
  return true;
}

// Families of arguments: each draws one pair, or none (false).
struct Family {
  const char* name;
  std::function<bool(Random&, double&, double&)> draw;
};

const std::vector<Family>& families() {
  static const std::vector<Family> all = {
      {"any finite doubles",
       [](Random& random, double& x, double& y) {
         x = fromBits(random());
         y = fromBits(random());
         return std::isfinite(x) && std::isfinite(y);
       }},
      {"legs within 40 binades of each other",
       [](Random& random, double& x, double& y) {
         int exponent = anyExponent(random);
         x = std::ldexp(significand(random), exponent);
         y = std::ldexp(significand(random), exponent - static_cast<int>(random() % 40));
         return true;
       }},
      {"differences whose squares overflow or underflow, as the distance has them",
       [](Random& random, double& x, double& y) {
         bool large = (random() & 1) != 0;
         int exponent = large ? 511 + static_cast<int>(random() % 513)
                              : -511 - static_cast<int>(random() % 564);
         x = std::ldexp(significand(random), exponent) * ((random() & 1) != 0 ? -1 : 1);
         y = std::ldexp(significand(random), exponent - static_cast<int>(random() % 60));
         return true;
       }},
      {"a short leg that moves the root to just beside a halfway point",
       [](Random& random, double& x, double& y) {
         x = std::ldexp(significand(random), anyExponent(random));
         double unit = std::ldexp(1.0, std::ilogb(x) - 52);
         auto halfUnits = static_cast<double>((2 * (random() % 4096)) + 1);
         y = std::sqrt(halfUnits * (unit / x)) * x;
         return std::isfinite(y) && y > 0;
       }},
      {"legs of a root exactly halfway between two doubles", halfwayTriple},
      {"both legs below the normals",
       [](Random& random, double& x, double& y) {
         x = fromBits(random() >> 12);
         y = fromBits(random() >> (12 + (random() % 52)));
         return true;
       }},
  };
  return all;
}

// The arguments are shared out over shards that the test runner runs side
// by side; each shard checks this many draws of every family, or as many
// as SKYQUELL_HYPOTENUSE_DRAWS says (scripts/proofs/hypotenuse_proof.sh, the long
// run).
constexpr int shardCount = 8;

long drawsPerShard() {
  const char* draws = std::getenv("SKYQUELL_HYPOTENUSE_DRAWS");
  return draws != nullptr ? std::atol(draws) : 250000;
}

class HypotenuseShard : public ::testing::TestWithParam<int> {};

TEST_P(HypotenuseShard, RoundsAsMpfrDoes) {
  Reference reference;
  for (const Family& family : families()) {
    Tally tally;
    Random random(1000 + GetParam());
    double x = 0, y = 0;
    for (long i = 0, draws = drawsPerShard(); i < draws; ++i) {
      if (family.draw(random, x, y)) {
        ASSERT_TRUE(agrees(reference, tally, x, y)) << family.name;
        ASSERT_TRUE(agrees(reference, tally, -y, x)) << family.name;
      }
    }
    std::cout << family.name << ": " << tally.checked << " checked, " << tally.libraryDiffers
              << " where the C library's hypot differs\n";
  }
}

INSTANTIATE_TEST_SUITE_P(Hypotenuse, HypotenuseShard, ::testing::Range(0, shardCount));

// Arguments found where the root lies so near a halfway point that only
// the exact remainder decides, and the ends of the range.
TEST(Hypotenuse, HardCasesRoundAsMpfrDoes) {
  const std::vector<std::pair<double, double>> cases = {
      {0x1.a9a06b4f2ce82p+98, 0x1.1dde1e6ebf51dp+73},
      {0x1.af489fa5609b5p-293, 0x1.4c47268127c73p-319},
      {0x0.83f6840ca758p-1022, 0x0.00016f92c7b7fp-1022},
      {1, 0x1p-26},
      {1, 3 * 0x1p-26},
      {1 + 0x1p-52, 3 * 0x1p-26},
      {0x1p1000, 0x1p974},
      {0x1p-1000, 0x1p-1026},
      {3, 4},
      {DBL_MAX, DBL_MAX},
      {DBL_MAX, 1},
      {DBL_MAX, 0x1p997},
      {DBL_MAX, 0x1p998},
      {0x1.fffffffffffffp1023, 0x1.6a09e667f3bccp995},
      {DBL_MIN, DBL_MIN},
      {DBL_MIN, 4.9e-324},
      {4.9e-324, 4.9e-324},
      {3 * 4.9e-324, 4 * 4.9e-324},
      {0x1p-1022, 0x1p-1060},
  };
  Reference reference;
  Tally tally;
  for (auto [x, y] : cases) {
    EXPECT_TRUE(agrees(reference, tally, x, y));
  }
}

TEST(Hypotenuse, ZerosInfinitiesAndNaN) {
  EXPECT_EQ(bitsOf(hypotenuse(-0.0, -0.0)), bitsOf(0.0));
  EXPECT_EQ(hypotenuse(-3, 4), 5);
  EXPECT_EQ(hypotenuse(0, -7), 7);
  EXPECT_EQ(hypotenuse(HUGE_VAL, NAN), HUGE_VAL);
  EXPECT_EQ(hypotenuse(NAN, -HUGE_VAL), HUGE_VAL);
  EXPECT_TRUE(std::isnan(hypotenuse(NAN, 1)));
  EXPECT_TRUE(std::isnan(hypotenuse(0, NAN)));
}

}  // namespace
