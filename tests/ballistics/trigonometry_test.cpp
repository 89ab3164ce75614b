// The model's sine, cosine and arc tangent against MPFR's correctly rounded
// results, on the arguments the program computes, on the whole range of
// doubles and on the arguments hardest to round. The implementation is
// included whole, so that its estimates can be held to their error bounds
// too.
#include "trigonometry.cpp"  // NOLINT(bugprone-suspicious-include)

#include <gtest/gtest.h>
#include <mpfr.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

enum class Function { sine, cosine, arcTangent };

const char* nameOf(Function f) {
  switch (f) {
    case Function::sine:
      return "sine";
    case Function::cosine:
      return "cosine";
    case Function::arcTangent:
      return "arcTangent";
  }
  return "";
}

// For the names of the tests.
void PrintTo(Function f, std::ostream* out) { *out << nameOf(f); }

double ours(Function f, double x) {
  switch (f) {
    case Function::sine:
      return sine(x);
    case Function::cosine:
      return cosine(x);
    case Function::arcTangent:
      return arcTangent(x);
  }
  return 0;
}

// The quick estimate the sine and the cosine start from, where they make one.
bool quickEstimateOf(Function f, double x, Estimate& estimate) {
  switch (f) {
    case Function::sine:
      return std::fabs(x) >= sineIsArgument && quickSineEstimate(x, 0, estimate);
    case Function::cosine:
      return std::fabs(x) >= cosineIsOne && quickSineEstimate(x, 1, estimate);
    case Function::arcTangent:
      return false;
  }
  return false;
}

// The careful estimate the function falls back on, where it makes one.
bool estimateOf(Function f, double x, Estimate& estimate) {
  double v = std::fabs(x);
  if (!std::isfinite(x)) {
    return false;
  }
  switch (f) {
    case Function::sine:
      estimate = sineEstimate(x, 0);
      return v >= sineIsArgument;
    case Function::cosine:
      estimate = sineEstimate(x, 1);
      return v >= cosineIsOne;
    case Function::arcTangent:
      estimate = arcTangentEstimate(x);
      return v >= arcTangentIsArgument && v <= nearQuarterTurn;
  }
  return false;
}

// MPFR's results, rounded once to 53 bits: for these functions that is the
// nearest double too, since none of them gives a subnormal result except
// for a subnormal argument, which it returns.
struct Reference {
  mpfr_t argument;
  mpfr_t results[2];
  mpfr_t precise[2];
  mpfr_t difference;
  Reference() {
    mpfr_init2(argument, 53);
    for (int i = 0; i < 2; ++i) {
      mpfr_init2(results[i], 53);
      mpfr_init2(precise[i], 200);
    }
    mpfr_init2(difference, 200);
  }
  ~Reference() {
    mpfr_clears(argument, results[0], results[1], precise[0], precise[1], difference, nullptr);
  }
  Reference(const Reference&) = delete;
  Reference& operator=(const Reference&) = delete;

  // The sine and the cosine in one call, which costs little more than one.
  static void evaluate(Function f, mpfr_t* out, const mpfr_t in) {
    if (f == Function::arcTangent) {
      mpfr_atan(out[0], in, MPFR_RNDN);
    } else {
      mpfr_sin_cos(out[0], out[1], in, MPFR_RNDN);
    }
  }

  static int slot(Function f) { return f == Function::cosine ? 1 : 0; }

  // For `f` and, with the sine, the cosine: call before the two below.
  void compute(Function f, double x) {
    mpfr_set_d(argument, x, MPFR_RNDN);
    evaluate(f, results, argument);
  }

  double correctlyRounded(Function f) { return mpfr_get_d(results[slot(f)], MPFR_RNDN); }

  // |estimate - exact| over the estimate's error bound, to a few digits.
  double errorOverBound(Function f, const Estimate& estimate) {
    evaluate(f, precise, argument);
    mpfr_ptr exact = precise[slot(f)];
    mpfr_sub_d(difference, exact, estimate.high, MPFR_RNDN);
    mpfr_sub_d(difference, difference, estimate.low, MPFR_RNDN);
    mpfr_div_d(difference, difference, estimate.error, MPFR_RNDN);
    return std::fabs(mpfr_get_d(difference, MPFR_RNDN));
  }
};

struct Tally {
  long checked = 0;
  long misrounded = 0;
  long differFromLibrary = 0;  // results unlike the C library's
  long quick = 0;              // quick estimates made
  long quickUndecided = 0;     // ... that could not decide
  long undecided = 0;          // careful estimates that could not decide
  long estimateWrong = 0;      // ... and whose nearest double was wrong
  double worstErrorOverBound = 0;
  std::vector<double> failures;
  std::vector<double> hard;  // arguments whose estimate alone rounds wrongly

  void add(const Tally& other) {
    checked += other.checked;
    misrounded += other.misrounded;
    differFromLibrary += other.differFromLibrary;
    quick += other.quick;
    quickUndecided += other.quickUndecided;
    undecided += other.undecided;
    estimateWrong += other.estimateWrong;
    worstErrorOverBound = std::max(worstErrorOverBound, other.worstErrorOverBound);
    failures.insert(failures.end(), other.failures.begin(), other.failures.end());
    hard.insert(hard.end(), other.hard.begin(), other.hard.end());
  }
};

double library(Function f, double x) {
  switch (f) {
    case Function::sine:
      return std::sin(x);
    case Function::cosine:
      return std::cos(x);
    case Function::arcTangent:
      return std::atan(x);
  }
  return 0;
}

// After reference.compute(f, x).
void check(Function f, double x, Reference& reference, Tally& tally, bool measureBound) {
  double expected = reference.correctlyRounded(f);
  double got = ours(f, x);
  ++tally.checked;
  bool same = bitsOf(got) == bitsOf(expected) || (std::isnan(got) && std::isnan(expected));
  if (!same) {
    ++tally.misrounded;
    if (tally.failures.size() < 10) {
      tally.failures.push_back(x);
    }
  }
  if (bitsOf(library(f, x)) != bitsOf(expected) && !std::isnan(expected)) {
    ++tally.differFromLibrary;
  }
  double decision = 0;
  Estimate estimate{};
  if (quickEstimateOf(f, x, estimate)) {
    ++tally.quick;
    tally.quickUndecided += decided(estimate, decision) ? 0 : 1;
    if (measureBound) {
      double ratio = reference.errorOverBound(f, estimate);
      tally.worstErrorOverBound = std::max(tally.worstErrorOverBound, ratio);
    }
  }
  if (!estimateOf(f, x, estimate)) {
    return;
  }
  if (!decided(estimate, decision)) {
    ++tally.undecided;
    if (bitsOf(estimate.high + estimate.low) != bitsOf(expected)) {
      ++tally.estimateWrong;
      if (tally.hard.size() < 10) {
        tally.hard.push_back(x);
      }
    }
  }
  if (measureBound) {
    double ratio = reference.errorOverBound(f, estimate);
    tally.worstErrorOverBound = std::max(tally.worstErrorOverBound, ratio);
  }
}

// ---------------------------------------------------------------- arguments

using Draw = std::function<double(std::mt19937_64&)>;

double uniform(std::mt19937_64& random, double low, double high) {
  return std::uniform_real_distribution<double>(low, high)(random);
}

double radiansOf(double degrees) { return (degrees * PI) / 180; }

// Any finite double, every bit pattern as likely.
double anyDouble(std::mt19937_64& random) {
  for (;;) {
    double x = fromBits(random());
    if (std::isfinite(x)) {
      return x;
    }
  }
}

// A mantissa in [1, 2) times a power of two from `low` to `high`, either sign.
double anyScale(std::mt19937_64& random, int low, int high) {
  double x =
      std::ldexp(uniform(random, 1, 2), std::uniform_int_distribution<int>(low, high)(random));
  return (random() & 1) != 0 ? -x : x;
}

// The double nearest j pi/4, for j up to 2^exponentLimit, moved by a few ulps.
double nearQuarterTurns(std::mt19937_64& random, mpfr_t scratch, int exponentLimit) {
  auto limit = std::uint64_t{1} << std::uniform_int_distribution<int>(0, exponentLimit)(random);
  std::uint64_t j = 1 + (random() % limit);
  mpfr_const_pi(scratch, MPFR_RNDN);
  mpfr_mul_ui(scratch, scratch, j, MPFR_RNDN);
  mpfr_div_2ui(scratch, scratch, 2, MPFR_RNDN);
  double x = mpfr_get_d(scratch, MPFR_RNDN);
  auto ulps = static_cast<int>(random() % 9) - 4;
  auto moved = static_cast<std::int64_t>(bitsOf(x)) + ulps;
  return fromBits(static_cast<std::uint64_t>(moved));
}

struct Source {
  const char* name;
  double share;  // of the arguments of the function
  Draw draw;
};

std::vector<Source> sourcesFor(Function f) {
  if (f == Function::arcTangent) {
    return {
        // The angle from the cannon or any typed point to a target.
        {"ratios of whole-number points", 0.25,
         [](std::mt19937_64& r) {
           double dx = std::uniform_int_distribution<int>(-5000, 5000)(r);
           double dy = std::uniform_int_distribution<int>(-5000, 5000)(r);
           return dx == 0 ? 1.0 : dy / dx;
         }},
        {"ratios of typed points", 0.15,
         [](std::mt19937_64& r) {
           double dx = uniform(r, -1e4, 1e4) - uniform(r, -1e4, 1e4);
           return (uniform(r, -1e4, 1e4) - uniform(r, -1e4, 1e4)) / dx;
         }},
        {"up to 2", 0.2, [](std::mt19937_64& r) { return uniform(r, -2, 2); }},
        {"every scale", 0.2, [](std::mt19937_64& r) { return anyScale(r, -30, 64); }},
        {"every double", 0.2, anyDouble},
    };
  }
  return {
      {"headings in degrees", 0.2,
       [](std::mt19937_64& r) { return radiansOf(uniform(r, -720, 720)); }},
      {"whole and typed degrees", 0.1,
       [](std::mt19937_64& r) {
         double degrees = std::uniform_int_distribution<int>(-720000, 720000)(r) / 1000.0;
         return radiansOf(degrees);
       }},
      {"doubled elevations", 0.1,
       [](std::mt19937_64& r) { return 2 * radiansOf(uniform(r, 0, 90)); }},
      {"an angle table's rows", 0.05,
       [](std::mt19937_64& r) {
         // Row 64 b + i of a table from 45 degrees by 0.0001, added up as
         // the table does for the last i rows.
         int block = std::uniform_int_distribution<int>(0, 15625)(r);
         int row = std::uniform_int_distribution<int>(0, 63)(r);
         double angle = 45 + (block * 0.0064);
         for (int i = 0; i < row; ++i) {
           angle += 0.0001;
         }
         return 2 * radiansOf(angle);
       }},
      {"every scale", 0.2, [](std::mt19937_64& r) { return anyScale(r, -30, 1023); }},
      {"every double", 0.2, anyDouble},
  };
}

// ---------------------------------------------------------------- the runs

long argumentsPerFunction() {
  // The long proof (scripts/proofs/trig_proof.sh) sets a larger count.
  const char* count = std::getenv("SKYQUELL_TRIG_ARGUMENTS");
  return count != nullptr ? std::atol(count) : 10000000;
}

unsigned threadCount() {
  const char* count = std::getenv("SKYQUELL_TRIG_THREADS");
  if (count != nullptr) {
    return static_cast<unsigned>(std::max(1, std::atoi(count)));
  }
  return std::clamp(std::thread::hardware_concurrency(), 1U, 12U);
}

// Sine and cosine are checked on the same arguments.
std::vector<Function> together(Function family) {
  if (family == Function::arcTangent) {
    return {Function::arcTangent};
  }
  return {Function::sine, Function::cosine};
}

using Tallies = std::vector<Tally>;

void checkAll(Function family, double x, Reference& reference, Tallies& tallies, bool measure) {
  std::vector<Function> functions = together(family);
  reference.compute(family, x);
  for (std::size_t i = 0; i < functions.size(); ++i) {
    check(functions[i], x, reference, tallies[i], measure);
  }
}

Tallies run(Function family, long total) {
  std::vector<Source> sources = sourcesFor(family);
  // Near multiples of pi/4 for sine and cosine, as a source of its own.
  double nearShare = family == Function::arcTangent ? 0 : 0.15;
  std::size_t functions = together(family).size();
  unsigned threads = threadCount();
  std::vector<Tallies> tallies(threads, Tallies(functions));
  std::vector<std::thread> workers;
  for (unsigned t = 0; t < threads; ++t) {
    workers.emplace_back([&, t] {
      Reference reference;
      mpfr_t scratch;
      mpfr_init2(scratch, 200);
      std::mt19937_64 random(1000 * static_cast<unsigned>(family) + t);
      // Rounded up, so that at least `total` are checked.
      long mine = (total + threads - 1) / threads;
      for (const Source& source : sources) {
        auto count = static_cast<long>(std::ceil(source.share * static_cast<double>(mine)));
        for (long i = 0; i < count; ++i) {
          checkAll(family, source.draw(random), reference, tallies[t], i % 64 == 0);
        }
      }
      auto near = static_cast<long>(std::ceil(nearShare * static_cast<double>(mine)));
      for (long i = 0; i < near; ++i) {
        double x = nearQuarterTurns(random, scratch, i % 2 == 0 ? 20 : 62);
        checkAll(family, x, reference, tallies[t], i % 64 == 0);
      }
      mpfr_clear(scratch);
      // MPFR keeps constants such as pi for each thread until told.
      mpfr_free_cache();
    });
  }
  for (std::thread& worker : workers) {
    worker.join();
  }
  Tallies all(functions);
  for (const Tallies& mine : tallies) {
    for (std::size_t i = 0; i < functions; ++i) {
      all[i].add(mine[i]);
    }
  }
  return all;
}

std::string listed(const std::vector<double>& arguments) {
  std::string text;
  for (double x : arguments) {
    char buffer[40];
    (void)std::snprintf(buffer, sizeof buffer, " %a", x);
    text += buffer;
  }
  return text;
}

class EveryFunction : public testing::TestWithParam<Function> {};

TEST_P(EveryFunction, RoundsCorrectlyOnTensOfMillionsOfArguments) {
  Tallies tallies = run(GetParam(), argumentsPerFunction());
  std::vector<Function> functions = together(GetParam());
  for (std::size_t i = 0; i < functions.size(); ++i) {
    const Tally& tally = tallies[i];
    const char* name = nameOf(functions[i]);
    std::printf(
        "%s: %ld arguments, %ld misrounded; %ld unlike the C library; %ld quick estimates, "
        "%ld of them undecided; %ld careful estimates undecided, %ld of them rounding "
        "wrongly; worst estimate error %.3f of its bound\n",
        name, tally.checked, tally.misrounded, tally.differFromLibrary, tally.quick,
        tally.quickUndecided, tally.undecided, tally.estimateWrong, tally.worstErrorOverBound);
    if (!tally.hard.empty()) {
      std::printf("%s: estimates that round wrongly alone:%s\n", name, listed(tally.hard).c_str());
    }
    EXPECT_GE(tally.checked, argumentsPerFunction()) << name;
    EXPECT_EQ(tally.misrounded, 0) << name << ", for instance at" << listed(tally.failures);
    EXPECT_LE(tally.worstErrorOverBound, 1.0) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(Trigonometry, EveryFunction,
                         testing::Values(Function::sine, Function::arcTangent),
                         [](const testing::TestParamInfo<Function>& info) {
                           return std::string(info.param == Function::sine ? "sineAndCosine"
                                                                           : "arcTangent");
                         });

// ---------------------------------------------------------------- fixed cases

struct Case {
  Function f;
  double x;
};

// The ends of the range, the edges of each path, and arguments whose
// estimate alone rounds to the wrong double (found by the long proof's
// search): without the wide path they fail.
const Case fixedCases[] = {
    {Function::sine, 0.0},
    {Function::sine, -0.0},
    {Function::sine, 0x1p-1074},
    {Function::sine, -0x1p-1074},
    {Function::sine, DBL_MIN},
    {Function::sine, 0x1.fffffffffffffp-27},
    {Function::sine, 0x1p-26},
    {Function::sine, 0.785},
    {Function::sine, 0x1.91eb851eb851fp-1},
    {Function::sine, 0x1.921fb54442d18p-1},
    {Function::sine, 0x1.921fb54442d18p+0},
    {Function::sine, 0x1.921fb54442d18p+1},
    {Function::sine, 0x1.6c6cbc45dc8dep-4},  // 14.5 steps of pi/512: the quick path's edge
    {Function::sine, 0x1.fffffffffffffp+9},  // the quick path's greatest
    {Function::sine, 0x1p10},
    {Function::sine, -0x1.fffffffffffffp+9},
    {Function::sine, 0x1.fffffffffffffp+18},
    {Function::sine, 0x1p19},
    {Function::sine, 1e22},
    {Function::sine, 0x1.6ac5b262ca1ffp+849},  // 6381956970095103 x 2^797, nearest pi/2's multiples
    {Function::sine, 0x1.424700b33c36fp+3},
    {Function::sine, 0x1.a2d41374975e9p+0},
    {Function::sine, -0x1.3d3e52190003bp+599},
    {Function::sine, DBL_MAX},
    {Function::sine, -DBL_MAX},
    {Function::sine, HUGE_VAL},
    {Function::sine, std::numeric_limits<double>::quiet_NaN()},
    {Function::cosine, 0.0},
    {Function::cosine, -0x1p-1074},
    {Function::cosine, 0x1.fffffffffffffp-28},
    {Function::cosine, 0x1p-27},
    {Function::cosine, 0x1.fffffffffffffp+9},
    {Function::cosine, -0x1p10},
    {Function::cosine, 0x1.921fb54442d18p+0},
    {Function::cosine, 0x1.6ac5b262ca1ffp+849},
    {Function::cosine, 1e22},
    {Function::cosine, 0x1.df5baf8adf175p+1},
    {Function::cosine, 0x1.6889ac8ffd11cp+0},
    {Function::cosine, -0x1.42f6b86e2ce92p+2},
    {Function::cosine, 0x1.497c8ff1e3996p+853},
    {Function::cosine, 0x1.42830188044dep-2},
    {Function::cosine, DBL_MAX},
    {Function::cosine, -HUGE_VAL},
    {Function::cosine, std::numeric_limits<double>::quiet_NaN()},
    {Function::arcTangent, 0.0},
    {Function::arcTangent, -0.0},
    {Function::arcTangent, 0x1p-1074},
    {Function::arcTangent, 0x1.fffffffffffffp-28},
    {Function::arcTangent, 0x1p-27},
    {Function::arcTangent, 1.0},
    {Function::arcTangent, -1.0},
    {Function::arcTangent, 0x1.0000000000001p+0},
    {Function::arcTangent, 128.0},
    {Function::arcTangent, 0x1p60},
    {Function::arcTangent, 0x1.0000000000001p+60},
    {Function::arcTangent, -0x1.19a7f087c4fp-7},
    {Function::arcTangent, 0x1.5243e215dc552p-5},
    {Function::arcTangent, 0x1.c09d1b1f5cf12p-8},
    {Function::arcTangent, DBL_MAX},
    {Function::arcTangent, -HUGE_VAL},
    {Function::arcTangent, std::numeric_limits<double>::quiet_NaN()},
};

TEST(Trigonometry, FixedCasesRoundCorrectly) {
  Reference reference;
  for (const Case& c : fixedCases) {
    reference.compute(c.f, c.x);
    double expected = reference.correctlyRounded(c.f);
    double got = ours(c.f, c.x);
    if (std::isnan(expected)) {
      EXPECT_TRUE(std::isnan(got)) << nameOf(c.f) << "(" << c.x << ")";
    } else {
      EXPECT_EQ(bitsOf(got), bitsOf(expected))
          << nameOf(c.f) << std::hexfloat << "(" << c.x << ") = " << got << ", not " << expected;
    }
  }
  mpfr_free_cache();
}

}  // namespace
