/*
 * Pins the ballistics functions to the digits they print, so a change that moves the sixth
 * significant digit shows up as a failure. Range, destination and angle are each driven by a
 * table: a case struct, a caseWords overload that describes a row, and a parameterized fixture
 * whose one body runs per row. Distances and a few special points have plain tests. The unnamed
 * namespace lets another test file define its own RangeCase.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "ballistics.h"
#include "cases.h"
#include "dialogue.h"

namespace {

struct RangeCase {
  double angle, velocity;
  const char* range;
};

// The digits fit a pi of 3.14159, short by 2.65359e-6: at 90 degrees the sine of the doubled angle
// is that shortfall, and 668.628 times it gives 0.00177427, not 0. It also parts 30 degrees from
// 60, which a closer pi would print alike.
const RangeCase keepsTheDigitsOfItsPiAndGoesNegativePastNinetyDegreesCases[] = {
    {45, 100, "668.628"},    {45, 60, "240.706"},       {30, 100, "579.049"}, {60, 100, "579.05"},
    {90, 100, "0.00177427"}, {95, 100, "-116.104"},     {0, 100, "0"},        {45, 0, "0"},
    {80, 100, "228.686"},    {180, 100, "-0.00354853"},
};

std::string caseWords(const RangeCase& c) {
  return spelled(c.angle) + " degrees " + spelled(c.velocity) + " mph";
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RangeCase; otherwise a failing case is shown as raw bytes.
void PrintTo(const RangeCase& c, std::ostream* out) { *out << caseWords(c); }

class KeepsTheDigitsOfItsPiAndGoesNegativePastNinetyDegrees
    : public testing::TestWithParam<RangeCase> {};

TEST_P(KeepsTheDigitsOfItsPiAndGoesNegativePastNinetyDegrees, Prints) {
  const RangeCase& c = GetParam();
  EXPECT_EQ(printed(projectileRange(c.angle, c.velocity)), c.range)
      << c.angle << " degrees at " << c.velocity << " mph";
}

INSTANTIATE_TEST_SUITE_P(
    ProjectileRange, KeepsTheDigitsOfItsPiAndGoesNegativePastNinetyDegrees,
    testing::ValuesIn(keepsTheDigitsOfItsPiAndGoesNegativePastNinetyDegreesCases), CaseName());

struct DestinationCase {
  double angle;
  const char *x, *y;
};

// The leftover x at 90 degrees is 100 * 1.32679e-6. At 450 it is five times as large, so the
// heading is not reduced to one turn first.
const DestinationCase movesAlongTheHeadingFromTheOriginCases[] = {
    {0, "100", "0"},
    {90, "0.000132679", "100"},
    {180, "-100", "0.000265359"},
    {-90, "0.000132679", "-100"},
    {450, "0.000663397", "100"},
};

std::string caseWords(const DestinationCase& c) { return "heading " + spelled(c.angle); }

void PrintTo(const DestinationCase& c, std::ostream* out) { *out << caseWords(c); }

class MovesAlongTheHeadingFromTheOrigin : public testing::TestWithParam<DestinationCase> {};

TEST_P(MovesAlongTheHeadingFromTheOrigin, Prints) {
  const DestinationCase& c = GetParam();
  Point end = destinationPoint({0, 0}, 100, c.angle);
  EXPECT_EQ(printed(end.x), c.x) << "angle " << c.angle;
  EXPECT_EQ(printed(end.y), c.y) << "angle " << c.angle;
}

INSTANTIATE_TEST_SUITE_P(DestinationPoint, MovesAlongTheHeadingFromTheOrigin,
                         testing::ValuesIn(movesAlongTheHeadingFromTheOriginCases), CaseName());

TEST(DestinationPoint, StartsFromTheGivenPoint) {
  Point end = destinationPoint({2500, 0}, 668.628, 90);
  EXPECT_EQ(printed(end.x), "2500");
  EXPECT_EQ(printed(end.y), "668.628");
}

TEST(DistanceBetweenPoints, IsTheStraightLine) {
  EXPECT_EQ(distanceBetweenPoints({0, 0}, {3, 4}), 5);
  EXPECT_EQ(distanceBetweenPoints({-2, 7}, {-2, 7}), 0);
  EXPECT_EQ(distanceBetweenPoints({3, 4}, {0, 0}), 5);
}

// Squaring 3e200 overflows to infinity and squaring 1e-200 underflows to 0, so a plain square root
// of summed squares fails here.
TEST(DistanceBetweenPoints, StaysFiniteAndNonZeroForDistinctFarOrNearPoints) {
  const struct {
    double xStart, yStart, xEnd, yEnd;
    const char* distance;
  } cases[] = {
      {1e300, 0, -1e300, 0, "2e+300"},
      {0, 0, 3e200, 4e200, "5e+200"},
      {0, 0, 1e-200, 0, "1e-200"},
      {0, 0, 3e-170, 4e-170, "5e-170"},
      {0, 0, 1e-300, 1e-300, "1.41421e-300"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(printed(distanceBetweenPoints({c.xStart, c.yStart}, {c.xEnd, c.yEnd})), c.distance)
        << c.xEnd << ", " << c.yEnd;
  }
}

struct AngleCase {
  double x, y;
  const char* angle;
};

// Points to the left continue past 90, so down and left is 225, not -135, and equal points give
// 90.
const AngleCase coversEveryQuarterUnfoldedCases[] = {
    {1, 1, "45"}, {1, -1, "-45"}, {-1, 1, "135"}, {-1, -1, "225"},        {-1, 0, "180"},
    {0, 5, "90"}, {0, -5, "-90"}, {0, 0, "90"},   {2500, 5000, "63.435"},
};

std::string caseWords(const AngleCase& c) { return "to " + spelled(c.x) + " and " + spelled(c.y); }

void PrintTo(const AngleCase& c, std::ostream* out) { *out << caseWords(c); }

class CoversEveryQuarterUnfolded : public testing::TestWithParam<AngleCase> {};

TEST_P(CoversEveryQuarterUnfolded, Prints) {
  const AngleCase& c = GetParam();
  EXPECT_EQ(printed(horizontalAngle({0, 0}, {c.x, c.y})), c.angle) << c.x << ", " << c.y;
}

INSTANTIATE_TEST_SUITE_P(HorizontalAngle, CoversEveryQuarterUnfolded,
                         testing::ValuesIn(coversEveryQuarterUnfoldedCases), CaseName());

TEST(HorizontalAngle, KeepsThePrecisionOfItsPi) {
  std::ostringstream text;
  // Six digits would print just 45; eight reveal 45 * pi / 3.14159.
  text.precision(8);
  text << horizontalAngle({0, 0}, {1, 1});
  EXPECT_EQ(text.str(), "45.000038");
}

}  // namespace
