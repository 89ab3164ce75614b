#include "calculations.h"

#include "ballistics.h"
#include "console.h"

namespace {

constexpr int exitChoice = 5;

void printHeading(std::string_view heading) {
  endLine();
  printLine(heading);
  endLine();
}

void printSubmenu() {
  printHeading("Basic Calculations");
  printLine("Please choose one of the following options: ");
  printLine("(1) Compute distance between 2 points");
  printLine("(2) Compute horizontal angle between 2 points");
  printLine("(3) Compute horizontal distance an object travels");
  printLine("(4) Compute a destination point");
  printLine("(5) Exit Menu");
}

// A result line is followed by an empty line before the submenu returns.
template <typename... Parts>
void printResult(const Parts&... parts) {
  printLine(parts...);
  endLine();
}

// The first point, then the second, each introduced by its own line.
void getTwoPoints(double& xStart, double& yStart, double& xEnd, double& yEnd) {
  promptFirstPoint();
  getPoint(xStart, yStart);
  promptSecondPoint();
  getPoint(xEnd, yEnd);
}

}  // namespace

void basicCalculations() {
  int userChoice;
  do {
    printSubmenu();
    userChoice = readChoice();
    basicCalculationsSelection(userChoice);
  } while (userChoice != exitChoice);
  endLine();
  printLine("You have chosen to exit to the main menu.");
  endLine();
}

void basicCalculationsSelection(int userChoice) {
  switch (userChoice) {
    case 1:
      distanceScreen();
      break;
    case 2:
      horizontalAngleScreen();
      break;
    case 3:
      distanceTravelledScreen();
      break;
    case 4:
      destinationPointScreen();
      break;
    case exitChoice:
      break;
    default:
      endLine();
      printLine("That value was not from 1 to 5, please enter a value that is from 1 to 5. ");
      endLine();
  }
}

void distanceScreen() {
  printHeading("Distance between two points: ");
  double xStart, yStart, xEnd, yEnd;
  getTwoPoints(xStart, yStart, xEnd, yEnd);
  double distance = distanceBetweenPoints(xStart, yStart, xEnd, yEnd);
  printResult("The distance between the two points is ", distance, " feet.");
}

void horizontalAngleScreen() {
  printHeading("Horizontal angle between two points: ");
  double xStart, yStart, xEnd, yEnd;
  getTwoPoints(xStart, yStart, xEnd, yEnd);
  double angle = horizontalAngle(xStart, yStart, xEnd, yEnd);
  printResult("The horizontal angle from the first point to the second point is ", angle,
              " degrees.");
}

void distanceTravelledScreen() {
  printHeading("Distance travelled: ");
  print("What is the angle of elevation? (degrees) ");
  double elevation = getElevationAngle();
  print("What is the initial velocity? (mph) ");
  double velocity = getVelocity();
  double range = projectileRange(elevation, velocity);
  printResult("The distance travelled horizontally is ", range, " feet.");
}

// The heading and distance come before the start point, and only one point
// is asked for.
void destinationPointScreen() {
  printHeading("Destination Point: ");
  print("What is the horizontal angle? (degrees) ");
  double angle = getHorizontalAngle();
  print("What is the distance between the two points? (feet) ");
  double distance = getDistance();
  double x1, y1, x2, y2;
  promptFirstPoint();
  getPoint(x1, y1);
  destinationPoint(x1, y1, distance, angle, x2, y2);
  printResult("The endpoint is (", x2, ",", y2, ").");
}

void getPoint(double& x, double& y) {
  print("What is the x coordinate of the point? (ft) ");
  x = getCoordinate();
  print("What is the y coordinate of the point? (ft) ");
  y = getCoordinate();
}

void promptFirstPoint() { printLine("Please enter the following for the first point: "); }

void promptSecondPoint() { printLine("Please enter the following for the second point: "); }
