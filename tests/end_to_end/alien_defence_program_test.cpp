/*
 * Plays one whole game against the built program, reading its text and sending menu choices. The
 * arrival line gives the alien's x, from which the test works out the barrel turn and the
 * elevation for the firing turn. Turning, elevation and radar choices use up the turns before it,
 * so the shot must go out exactly on turn ten. Ten more choices then end the game, and the closing
 * tally is checked.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "aiming.h"
#include "ballistics.h"
#include "dialogue.h"
#include "process.h"
#include "texts.h"

// Skyquell through the built program: read where the alien arrived, aim
// for where it will stand on the tenth turn, feed it, then let ten go.

namespace {

const std::string turnMenuEnd = "(6) Quit the Game\n";
constexpr double cannonX = 2500;
constexpr double cannonY = 0;
constexpr int firstStep = 300;
constexpr int firingTurn = 10;
constexpr double fullSpeed = 250;

// The first turn sees the alien at 5000 and the tenth at 5000 - 300 * 9 = 2300.
int alienYBeforeTurn(int turn) { return 5000 - firstStep * (turn - 1); }

TEST(AlienDefence, AShotComputedFromThePrintedPositionFeedsTheAlien) {
  ProcessSession session;
  session.readUntil("(6) Quit the program\n");
  session.send("4\n");
  EXPECT_EQ(session.readUntil("(4) Exit Game\n"),
            alien_defence::title + alien_defence::difficultyMenu);
  session.send("1\n");
  std::string arrival = session.readUntil(").\n");
  // The result of sscanf counts only the number converted and says nothing of the text after it,
  // so the whole line is rebuilt and compared below.
  int alienX = -1;
  ASSERT_EQ(std::sscanf(arrival.c_str(), "The alien is located at (%d, 5000).", &alienX), 1)
      << arrival;
  EXPECT_EQ(arrival, "The alien is located at (" + std::to_string(alienX) + ", 5000).\n");
  ASSERT_GE(alienX, 0);
  ASSERT_LE(alienX, 5000);
  const double targetY = alienYBeforeTurn(firingTurn);

  // Turn the barrel from 90 degrees in pieces below the 30 a turn allows.
  double hAngle = 90;
  const double totalTurn =
      horizontalAngle({cannonX, cannonY}, {static_cast<double>(alienX), targetY}) - hAngle;
  // A turn of 40 degrees becomes two pieces of 20. No turn at all gives zero pieces, and the text
  // stays empty rather than dividing by zero.
  const int pieces = static_cast<int>(std::ceil(std::fabs(totalTurn) / 25));
  const std::string direction = totalTurn < 0 ? "1" : "2";
  const std::string piece = pieces > 0 ? exactText(std::fabs(totalTurn) / pieces) : "";
  int turn = 1;
  for (int i = 0; i < pieces; ++i, ++turn) {
    session.readUntil(turnMenuEnd);
    session.send("3 " + direction + " " + piece + "\n");
    // Adds up the angle as parsed back from the text sent, so the later check uses what was really
    // typed.
    hAngle += (totalTurn < 0 ? -1 : 1) * std::strtod(piece.c_str(), nullptr);
  }

  // The lower of the two elevations that carry a full-speed shot that far.
  const double distance =
      distanceBetweenPoints({cannonX, cannonY}, {static_cast<double>(alienX), targetY});
  const double wanted = elevationForRange(fullSpeed, distance);
  // The program takes a change from 45, not an angle: a wanted 30 is sent as -15.
  const std::string shift = exactText(wanted - 45);
  const double elevation = 45 + std::strtod(shift.c_str(), nullptr);
  ASSERT_GT(elevation, 15);
  ASSERT_LT(elevation, 45);
  session.readUntil(turnMenuEnd);
  session.send("4 " + shift + "\n");
  ++turn;

  // The radar meanwhile confirms where the alien stands.
  for (; turn < firingTurn; ++turn) {
    // With two barrel pieces, turns 1 to 3 are spent, and the radar fills turns 4 to 9.
    session.readUntil(turnMenuEnd);
    session.send("2\n");
    std::string angle =
        printed(horizontalAngle({cannonX, cannonY}, toPoint({alienX, alienYBeforeTurn(turn)})));
    EXPECT_EQ(session.readUntil("degrees.\n"), "The alien is at " + angle + "degrees.\n");
  }

  const Shot shot{hAngle, elevation, fullSpeed};
  // Checks the test's own aim first, so a miss here is not mistaken for a wrong answer from the
  // program.
  ASSERT_LT(shot.missDistance(cannonX, cannonY, alienX, targetY), 1);
  session.readUntil(turnMenuEnd);
  session.send("1 2 100\n");
  // No new arrival may be announced before the alien is fed.
  EXPECT_EQ(
      session.readUntil("(1-100) The alien gobbles up the marshmallow and leaves the planet.\n")
          .find("The alien is located"),
      std::string::npos);

  for (int alien = 1; alien <= 10; ++alien) {
    session.readUntil(turnMenuEnd);
    session.send("5\n");
  }
  EXPECT_EQ(session.readUntil("aliens.\n\n"),
            "You lost the game.\n\nYou successfully fed 1 aliens and sent them home.\n"
            "10 got across the border and infected the world.\n"
            "You shot 1 marshmallows at the aliens.\n\n");
  // The game returns to its difficulty menu, which has to be left before the main menu can be
  // quit.
  session.readUntil("(4) Exit Game\n");
  session.send("4\n");
  session.quitFromMainMenu();
}

}  // namespace
