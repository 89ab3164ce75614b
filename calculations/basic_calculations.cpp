#include "ballistics.h"
#include "calculations.h"
#include "console.h"
#include "prompts.h"

namespace {

void printHeading(std::string_view heading) {
  endLine();
  printLine(heading);
  endLine();
}

// A result line is followed by an empty line before the submenu returns.
template <typename... Parts>
void printResult(const Parts&... parts) {
  printLine(parts...);
  endLine();
}

void promptFirstPoint() { printLine("Please enter the following for the first point: "); }

void promptSecondPoint() { printLine("Please enter the following for the second point: "); }

// Asks for and reads one point, x first.
Point getPoint() {
  double x = getCoordinate("What is the x coordinate of the point? (ft) ");
  double y = getCoordinate("What is the y coordinate of the point? (ft) ");
  return {x, y};
}

// A screen's two points, each introduced by its own line.
struct TwoPoints {
  Point start;
  Point end;
};

TwoPoints getTwoPoints() {
  promptFirstPoint();
  Point start = getPoint();
  promptSecondPoint();
  return {start, getPoint()};
}

void distanceScreen() {
  printHeading("Distance between two points: ");
  TwoPoints points = getTwoPoints();
  double distance = distanceBetweenPoints(points.start, points.end);
  printResult("The distance between the two points is ", distance, " feet.");
}

void horizontalAngleScreen() {
  printHeading("Horizontal angle between two points: ");
  TwoPoints points = getTwoPoints();
  double angle = horizontalAngle(points.start, points.end);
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
  promptFirstPoint();
  Point start = getPoint();
  Point end = destinationPoint(start, distance, angle);
  printResult("The endpoint is (", end.x, ",", end.y, ").");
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

}  // namespace

void basicCalculations() {
  for (Screen screen = chooseFrom(submenu); screen != nullptr; screen = chooseFrom(submenu)) {
    screen();
  }
  endLine();
  printLine("You have chosen to exit to the main menu.");
  endLine();
}
