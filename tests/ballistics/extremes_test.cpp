/*
 * Tests the ballistics functions where plain double arithmetic overflows, underflows or turns into
 * NaN. A table of single extreme cases compares printed results; sweeps over pairs and quadruples
 * of extreme values then check for NaN, for the right quarter of an angle and for a fixed
 * elevation that agrees with a plain angle. The last test compares random ordinary values with
 * formulas written out here, so a change made for the extremes cannot alter ordinary results
 * unnoticed.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "ballistics.h"
#include "cases.h"
#include "dialogue.h"

// The model at the ends of the doubles: no NaN for any finite input, no
// infinity where the true value is finite, and not a bit changed for the
// ordinary values between.

namespace {

double landingX(Point start, double distance, double angle) {
  return destinationPoint(start, distance, angle).x;
}

double landingY(Point start, double distance, double angle) {
  return destinationPoint(start, distance, angle).y;
}

// A whole shot as the games fire it: from the cannon at (2500, 0) to a
// target at (100, 100).
double shotMiss(double direction, double elevation, double velocity) {
  // An infinite range has to pass through both the landing point and the distance without becoming
  // NaN on the way.
  Point landing = destinationPoint({2500, 0}, projectileRange(elevation, velocity), direction);
  return distanceBetweenPoints(landing, {100, 100});
}

// The result is a function rather than a value, so the model runs inside the case's own test and
// not while the table is built.
struct ExtremeCase {
  const char* name;
  std::function<double()> result;
  const char* printed;
};

// A finite answer can hide behind an overflow: at the least elevation and 1e200 mph the squared
// speed is about 2e400 and the sine about 1.7e-325, neither of which a double holds, yet the range
// is 1.15313e+74.
const ExtremeCase printTheTrueValueOrItsSignedInfinityCases[] = {
    {"angle across the whole plane",
     [] {
       // The differences are 2e308 each, beyond the largest double; taken plainly they would be
       // infinite, and their quotient NaN instead of 1.
       return horizontalAngle({-1e308, -1e308}, {1e308, 1e308});
     },
     "45"},
    {"angle back across it",
     [] {
       return horizontalAngle({1e308, 1e308}, {-1e308, -1e308});
     },
     "225"},
    {"angle a hair above the axis across it",
     [] {
       return horizontalAngle({-1e308, 0}, {1e308, 5});
     },
     "1.4324e-306"},
    {"angle down across the plane, a hair to the left",
     [] {
       return horizontalAngle({0, 1e308}, {-4.9e-324, -1e308});
     },
     "270"},
    {"angle down across the plane, a little to the left",
     [] {
       return horizontalAngle({0, 1e308}, {-1e-300, -1e308});
     },
     "270"},
    {"angle down across the plane, a hair to the right",
     [] {
       // Halving the coordinates to avoid the overflow would round 4.9e-324 to 0 and give -90, as
       // for a point straight below. The extra 0.0001 comes from dividing a true quarter turn by
       // 3.14159.
       return horizontalAngle({0, 1e308}, {4.9e-324, -1e308});
     },
     "-90.0001"},
    {"angle straight down across the plane",
     [] {
       return horizontalAngle({0, 1e308}, {0, -1e308});
     },
     "-90"},
    {"angle up across the plane, a hair to the left",
     [] {
       return horizontalAngle({0, -1e308}, {-4.9e-324, 1e308});
     },
     "89.9999"},
    {"angle up across the plane, a hair to the right",
     [] {
       return horizontalAngle({0, -1e308}, {4.9e-324, 1e308});
     },
     "90.0001"},
    {"angle down from a hair to the left",
     [] {
       return horizontalAngle({-4.9e-324, 1e308}, {0, -1e308});
     },
     "-90.0001"},
    {"angle too close to the axis for a double",
     [] {
       return horizontalAngle({0, 0}, {1e300, 1e-300});
     },
     "0"},
    {"angle with a ratio below the normals",
     [] {
       return horizontalAngle({0, 0}, {1e10, 1e-300});
     },
     "5.72958e-309"},
    {"range at the least elevation and 1e200 mph", [] { return projectileRange(4.9e-324, 1e200); },
     "1.15313e+74"},
    {"range at an elevation below the normals", [] { return projectileRange(1e-310, 100); },
     "2.33395e-309"},
    {"range at 1e308 degrees", [] { return projectileRange(1e308, 100); }, "-252.688"},
    {"range at 0 degrees and 1e200 mph", [] { return projectileRange(0, 1e200); }, "0"},
    {"range beyond the doubles", [] { return projectileRange(45, 1e200); }, "inf"},
    {"range beyond the doubles, downwards", [] { return projectileRange(DBL_MAX, DBL_MAX); },
     "-inf"},
    {"range below the least double", [] { return projectileRange(45, 1e-200); }, "0"},
    {"landing x at 1e308 degrees",
     [] {
       // Multiplying 1e308 by PI before dividing by 180 overflows, and the cosine of infinity is
       // NaN.
       return landingX({0, 0}, 100, 1e308);
     },
     "-19.2564"},
    {"landing y at -1e308 degrees",
     [] {
       return landingY({0, 0}, 100, -1e308);
     },
     "-98.1284"},
    {"landing y at a heading below the normals",
     [] {
       // The heading is about 1.7453e-322 radians, some 35 steps of the least double. Rounded to a
       // whole step it would give 1.729e-22, so the digits have to survive until the distance is
       // multiplied in.
       return landingY({0, 0}, 1e300, 1e-320);
     },
     "1.74531e-22"},
    {"landing y along the axis, range beyond the doubles",
     [] {
       // Infinity times the sine of 0 would be NaN; along the axis y stays 0 however far the shot
       // goes.
       return landingY({2500, 0}, projectileRange(45, 1e200), 0);
     },
     "0"},
    {"landing x past the largest double",
     [] {
       return landingX({1e308, 0}, 1e308, 0);
     },
     "inf"},
    {"target practice miss at 1e200 mph, heading 0", [] { return shotMiss(0, 45, 1e200); }, "inf"},
    {"target practice miss at 1e200 mph, heading 90", [] { return shotMiss(90, 45, 1e200); },
     "inf"},
    {"target practice miss at the largest velocity", [] { return shotMiss(180, 89, DBL_MAX); },
     "inf"},
    {"miss at the least elevation and 1e200 mph", [] { return shotMiss(0, 4.9e-324, 1e200); },
     "1.15313e+74"},
};

void PrintTo(const ExtremeCase& c, std::ostream* out) { *out << c.name; }

class PrintTheTrueValueOrItsSignedInfinity : public testing::TestWithParam<ExtremeCase> {};

TEST_P(PrintTheTrueValueOrItsSignedInfinity, Prints) {
  const ExtremeCase& c = GetParam();
  EXPECT_EQ(printed(c.result()), c.printed);
}

INSTANTIATE_TEST_SUITE_P(Extremes, PrintTheTrueValueOrItsSignedInfinity,
                         testing::ValuesIn(printTheTrueValueOrItsSignedInfinityCases), CaseName());

// Every pairing of the values at the ends of the doubles.
TEST(Extremes, NoFiniteInputGivesNaN) {
  std::vector<double> ends = {0,  DBL_MIN, 4.9e-324, 1e-300, 1e-160,  1,
                              45, 359,     1e154,    1e300,  5.8e307, DBL_MAX};
  // The count is taken before the loop because push_back grows the vector; reading size() each
  // time would never end.
  for (std::size_t i = 0, count = ends.size(); i < count; ++i) {
    ends.push_back(-ends[i]);
  }
  for (double a : ends) {
    for (double b : ends) {
      ASSERT_FALSE(std::isnan(projectileRange(a, b))) << a << ", " << b;
      ASSERT_FALSE(std::isnan(horizontalAngle({a, b}, {-b, a}))) << a << ", " << b;
      ASSERT_FALSE(std::isnan(horizontalAngle({0, 0}, {a, b}))) << a << ", " << b;
      ASSERT_FALSE(std::isnan(distanceBetweenPoints({a, b}, {-b, -a}))) << a << ", " << b;
      // The infinities stand for ranges beyond the doubles, which a shot does pass on as its
      // distance. The starts stay finite, as opposite infinities would add up to NaN.
      for (double c : {0.0, 1.0, 1e300, HUGE_VAL, -HUGE_VAL}) {
        ASSERT_FALSE(std::isnan(landingX({a, 0}, c, b))) << a << ", " << b << ", " << c;
        ASSERT_FALSE(std::isnan(landingY({0, a}, c, b))) << a << ", " << b << ", " << c;
      }
    }
  }
}

// Where the second point lies, exactly (the coordinates compare without
// rounding), decides the quarter of the answer, however far apart the
// points are: the ranges of the written formula, with the margin that
// dividing by 3.14159 gives.
TEST(Extremes, AngleOnTheSideOfItsPoints) {
  std::vector<double> ends = {4.9e-324, 1e-320, DBL_MIN, 1e-300, 1,
                              1e154,    1e300,  5.8e307, 1e308,  DBL_MAX};
  for (std::size_t i = 0, count = ends.size(); i < count; ++i) {
    ends.push_back(-ends[i]);
  }
  // Added after the mirroring, so zero occurs once and with a positive sign.
  ends.push_back(0);
  for (double xStart : ends) {
    for (double yStart : ends) {
      for (double xEnd : ends) {
        for (double yEnd : ends) {
          double angle = horizontalAngle({xStart, yStart}, {xEnd, yEnd});
          // Straight up and down must be exact, because the formula uses half of its own PI there;
          // two equal points count as up and give 90.
          bool inRange = xEnd > xStart    ? angle >= -90.0002 && angle <= 90.0002
                         : xEnd < xStart  ? angle >= 89.9998 && angle <= 270.0002
                         : yEnd >= yStart ? angle == 90
                                          : angle == -90;
          ASSERT_TRUE(inRange) << "from (" << xStart << ", " << yStart << ") to (" << xEnd << ", "
                               << yEnd << "): " << angle;
          bool below = yEnd < yStart;
          // signbit also sees the sign of a zero, so an angle too small for a double must still
          // come out as -0 when the end lies below. Leftward angles run from about 90 to 270 and
          // are positive on both sides.
          bool signAsSide = xEnd > xStart ? std::signbit(angle) == below : true;
          ASSERT_TRUE(signAsSide) << "from (" << xStart << ", " << yStart << ") to (" << xEnd
                                  << ", " << yEnd << "): " << angle;
        }
      }
    }
  }
}

// A table of velocities works out its elevation's sine once; every range
// must be the one a shot computes alone, at the ends of the doubles too.
TEST(Extremes, FixedElevationGivesEveryBitOfTheRange) {
  std::vector<double> values = {0,    DBL_MIN, 4.9e-324, 1e-310, 1e-300, 1e-160, 1,       45,
                                89.9, 90,      95,       359,    1e154,  1e300,  5.8e307, DBL_MAX};
  std::mt19937_64 random(18);
  std::uniform_real_distribution<double> degrees(0, 90);
  std::uniform_real_distribution<double> mph(0, 1e6);
  for (int i = 0; i < 200; ++i) {
    // Angles and speeds share one list, so each also serves as the other: 416 values, mirrored to
    // 832, make 692,224 pairs.
    values.push_back(degrees(random));
    values.push_back(mph(random));
  }
  for (std::size_t i = 0, count = values.size(); i < count; ++i) {
    values.push_back(-values[i]);
  }
  for (double angle : values) {
    Elevation fixed = fixedElevation(angle);
    for (double velocity : values) {
      ASSERT_EQ(bitsOf(projectileRange(fixed, velocity)), bitsOf(projectileRange(angle, velocity)))
          << angle << " degrees at " << velocity << " mph";
    }
  }
}

// The formulas as they are written, for values that stay among the
// normal doubles: the mended model must give these to the last bit.
double writtenRange(double angle, double velocity) {
  // The order of the operations is part of the check, since angle * (PI / 180) can round
  // differently in the last bit. The speed turns into feet per second: 60 mph is 88.
  double radians = (angle * PI) / 180;
  double feetPerSecond = (velocity * 5280) / 3600;
  double square = feetPerSecond * feetPerSecond;
  return (square * sine(2 * radians)) / GRAVITY;
}

double writtenAngle(double dx, double dy) {
  double radians = 0;
  if (dx > 0) {
    radians = arcTangent(dy / dx);
  } else if (dx < 0) {
    // The arc tangent covers only the right half, so the left half is turned by PI: (-1, -1) has
    // the ratio 1, 45 degrees, and becomes 225.
    radians = arcTangent(dy / dx) + PI;
  } else {
    radians = dy >= 0 ? 1.570795 : -1.570795;
  }
  return (radians * 180) / PI;
}

TEST(Extremes, OrdinaryValuesKeepEveryBit) {
  std::mt19937_64 random(13);
  std::uniform_real_distribution<double> exponent(-100, 100);
  std::uniform_real_distribution<double> unit(-1, 1);
  // Sizes spread evenly over the powers of ten, of both signs. With exponents up to 100 a squared
  // velocity reaches only about 1e200, well inside the doubles.
  auto any = [&] { return unit(random) * std::pow(10.0, exponent(random)); };
  for (int i = 0; i < 20000; ++i) {
    double angle = any(), velocity = any(), x = any(), y = any(), distance = any();
    ASSERT_EQ(bitsOf(projectileRange(angle, velocity)), bitsOf(writtenRange(angle, velocity)))
        << angle << " degrees at " << velocity << " mph";
    // Starting from the origin makes the differences exactly x and y, which is what writtenAngle
    // takes.
    ASSERT_EQ(bitsOf(horizontalAngle({0, 0}, {x, y})), bitsOf(writtenAngle(x, y)))
        << x << ", " << y;
    double radians = (angle * PI) / 180;
    ASSERT_EQ(bitsOf(landingX({x, y}, distance, angle)), bitsOf(x + (cosine(radians) * distance)));
    ASSERT_EQ(bitsOf(landingY({x, y}, distance, angle)), bitsOf(y + (sine(radians) * distance)));
  }
}

}  // namespace
