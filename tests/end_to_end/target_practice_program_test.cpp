#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "aiming.h"
#include "ballistics.h"
#include "dialogue.h"
#include "process.h"
#include "texts.h"

// Plays Target Practice in the built program as a user with a calculator
// would: reads where the target is, aims straight at it and picks the
// velocity whose range is the distance to it.

namespace {

constexpr double cannonX = 2500;
constexpr double cannonY = 0;
constexpr double elevation = 45;

// The velocity in mph whose range at `elevation` is `distance` feet.
double velocityFor(double distance) {
  // Right under the cannon any range will do, but the velocity must be positive.
  return std::max(velocityForRange(elevation, distance), 0.01);
}

TEST(TargetPracticeProgram, AShotAimedFromThePrintedPositionHitsOnHard) {
  ProcessSession session;
  session.readUntil("(6) Quit the program\n");
  session.send("3\n");
  session.readUntil("(4) Exit Game\n");
  session.send("3\n");

  std::string shown = session.readUntil("(horizontal angle in degrees): ");
  int targetX = -1;
  int targetY = -1;
  auto at = shown.find("The target is located at (");
  ASSERT_NE(at, std::string::npos) << shown;
  ASSERT_EQ(
      std::sscanf(shown.c_str() + at, "The target is located at (%d, %d).", &targetX, &targetY), 2)
      << shown;
  EXPECT_TRUE(targetX >= 0 && targetX <= 5000 && targetY >= 0 && targetY <= 5000) << shown;

  const Point target = toPoint({targetX, targetY});
  double direction = horizontalAngle({cannonX, cannonY}, target);
  double distance = distanceBetweenPoints({cannonX, cannonY}, target);
  session.send(exactText(direction) + "\n" + exactText(elevation) + "\n" +
               exactText(velocityFor(distance)) + "\n");
  EXPECT_EQ(session.readUntil("(4) Exit Game\n"),
            texts::barrelElevation + texts::barrelVelocity +
                "You have hit the target. You can now choose a new target.\n\n" +
                texts::difficultyMenu);

  session.send("4\n");
  EXPECT_EQ(session.readUntil("times.\n\n"),
            "You have chosen to exit to the main menu.\n\n"
            "You hit the target 1 times.\nYou missed the target 0 times.\n\n");
  session.quitFromMainMenu();
}

}  // namespace
