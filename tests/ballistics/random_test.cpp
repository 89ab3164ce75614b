/*
 * Checks how raw draws become numbers in a range and points on a grid, and that the seeded
 * generator behind them can be replayed. The range and location tests feed scripted draws, so each
 * expected value can be worked out by hand. The generator tests use real seeds and compare against
 * a second generator, a plain mt19937 or the bounds of the range.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "ballistics.h"
#include "cases.h"
#include "dialogue.h"

namespace {

// `high` is exclusive: the result is low + drawn % (high - low), so 4 to 6 gives only 4 or 5.
struct RangeCase {
  int low, high, drawn, expected;
};

// The pairs of rows sit on either side of the wrap: with 0 to 501, drawing 500 stays 500 but 501
// comes back to 0. The last row draws the largest 31-bit value.
const RangeCase addsTheRemainderOfTheSpanCases[] = {
    {4, 6, 0, 4},          {4, 6, 1, 5},
    {4, 6, 2, 4},          {0, 501, 0, 0},
    {0, 501, 500, 500},    {0, 501, 501, 0},
    {0, 5001, 5000, 5000}, {0, 5001, 5001, 0},
    {3, 45, 41, 44},       {2, 15, 2147483647, 2 + 2147483647 % 13},
};

std::string caseWords(const RangeCase& c) {
  return std::to_string(c.low) + " to " + std::to_string(c.high) + " drawing " +
         std::to_string(c.drawn);
}

// googletest finds this by argument-dependent lookup and prints the case in words instead of raw
// bytes.
void PrintTo(const RangeCase& c, std::ostream* out) { *out << caseWords(c); }

class AddsTheRemainderOfTheSpan : public testing::TestWithParam<RangeCase> {};

TEST_P(AddsTheRemainderOfTheSpan, Draws) {
  const RangeCase& c = GetParam();
  KnownDraws draws({c.drawn});
  EXPECT_EQ(randomInRange(draws, c.low, c.high), c.expected)
      << c.low << " to " << c.high << " drawing " << c.drawn;
}

INSTANTIATE_TEST_SUITE_P(RandomInRange, AddsTheRemainderOfTheSpan,
                         testing::ValuesIn(addsTheRemainderOfTheSpanCases), CaseName());

TEST(RandomLocation, DrawsXBeforeY) {
  KnownDraws draws({194, 195, 7});
  GridPoint point = randomLocation(draws, 5, 200, 5, 200);
  EXPECT_EQ(point.x, 199);
  EXPECT_EQ(point.y, 5);
  // The span is 195, so 194 gives 199 and 195 wraps to 5. The 7 must remain, as a location takes
  // exactly two draws.
  EXPECT_EQ(draws.left(), 1U);
}

TEST(RandomLocation, TakesEachCoordinateFromItsOwnRange) {
  // Every caller passes the same range for both; these do not, so a range
  // used for the other coordinate shows.
  struct LocationCase {
    int xLow, xHigh, yLow, yHigh;
    int drawnX, drawnY;
    GridPoint expected;
  };
  // In the last row 149 % 100 is 49, and -50 + 49 gives -1, so a negative low end is covered too.
  const LocationCase cases[] = {
      {0, 10, 100, 1000, 15, 950, {5, 150}},
      {100, 1000, 0, 10, 950, 15, {150, 5}},
      {-50, 50, 5, 7, 149, 3, {-1, 6}},
  };
  for (const LocationCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.xLow) + " to " + std::to_string(c.xHigh) + ", " +
                 std::to_string(c.yLow) + " to " + std::to_string(c.yHigh));
    KnownDraws draws({c.drawnX, c.drawnY});
    GridPoint point = randomLocation(draws, c.xLow, c.xHigh, c.yLow, c.yHigh);
    EXPECT_EQ(point.x, c.expected.x);
    EXPECT_EQ(point.y, c.expected.y);
  }
}

TEST(Generator, RepeatsItsSequenceForTheSameSeed) {
  Draws draws = seededDraws(12345);
  std::vector<int> first;
  first.reserve(100);
  for (int i = 0; i < 100; ++i) first.push_back(draws.next());
  Draws again = seededDraws(12345);
  for (int value : first) EXPECT_EQ(again.next(), value);
}

TEST(Generator, IsTheEnginesOutputShiftedRightByOneBit) {
  // As the manual describes it, so another program can play the same draws;
  // and each session's draws start afresh, whatever another has drawn.
  Draws other = seededDraws(2026);
  // Moves one generator on before another is made from the same seed, 2026; state shared between
  // them would break the comparison below.
  other.next();
  for (std::uint32_t seed : {0U, 2026U, 4294967295U}) {
    std::mt19937 engine(seed);
    Draws draws = seededDraws(seed);
    // The shift leaves 31 bits, so the cast to int never gives a negative draw, which would make
    // the remainder negative.
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(draws.next(), static_cast<int>(engine() >> 1)) << seed;
  }
}

TEST(Generator, StaysWithinEveryCallersBounds) {
  Draws draws = seededDraws(2026);
  bool reachedTop = false;
  for (int i = 0; i < 100000; ++i) {
    int value = randomInRange(draws, 0, 5001);
    ASSERT_GE(value, 0);
    ASSERT_LE(value, 5000);
    reachedTop = reachedTop || value == 5000;
    int height = randomInRange(draws, 4, 6);
    ASSERT_TRUE(height == 4 || height == 5);
  }
  // 5000 should turn up about 20 times in 100000 draws over 5001 values; a span one too short
  // would never reach it.
  EXPECT_TRUE(reachedTop);
}

}  // namespace
