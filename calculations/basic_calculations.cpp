#include "calculations.h"

#include "ballistics.h"
#include "console.h"
#include "prompts.h"

namespace {

void printHeading(std::string_view heading) {
  endLine();
  printLine(heading);
  endLine();
}

using Screen = void (*)();

// Exit Menu runs no screen.
constexpr MenuItem<Screen> screens[] = {
    {"Compute distance between 2 points", distanceScreen},
    {"Compute horizontal angle between 2 points", horizontalAngleScreen},
    {"Compute horizontal distance an object travels", distanceTravelledScreen},
    {"Compute a destination point", destinationPointScreen},
    {"Exit Menu", nullptr},
};
constexpr Menu<Screen> submenu{
    .heading = "\nBasic Calculations\n\nPlease choose one of the following options: ",
    .items = screens,
    .complaint = "\nThat value was not from 1 to 5, please enter a value that is from 1 to 5. \n\n",
};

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
  for (Screen screen = chooseFrom(submenu); screen != nullptr; screen = chooseFrom(submenu)) {
    screen();
  }
  endLine();
  printLine("You have chosen to exit to the main menu.");
  endLine();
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
  double elevation = getElevationAngle("What is the angle of elevation? (degrees) ");
  double velocity = getVelocity("What is the initial velocity? (mph) ");
  double range = projectileRange(elevation, velocity);
  printResult("The distance travelled horizontally is ", range, " feet.");
}

// The heading and distance come before the start point, and only one point
// is asked for.
void destinationPointScreen() {
  printHeading("Destination Point: ");
  double angle = getHorizontalAngle("What is the horizontal angle? (degrees) ");
  double distance = getDistance("What is the distance between the two points? (feet) ");
  double x1, y1, x2, y2;
  promptFirstPoint();
  getPoint(x1, y1);
  destinationPoint(x1, y1, distance, angle, x2, y2);
  printResult("The endpoint is (", x2, ",", y2, ").");
}

void getPoint(double& x, double& y) {
  x = getCoordinate("What is the x coordinate of the point? (ft) ");
  y = getCoordinate("What is the y coordinate of the point? (ft) ");
}

void promptFirstPoint() { printLine("Please enter the following for the first point: "); }

void promptSecondPoint() { printLine("Please enter the following for the second point: "); }
