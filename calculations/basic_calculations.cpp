/*
 * Runs a submenu of four small calculations on the console until the user chooses to leave. The
 * menu's items carry function pointers, so a choice is itself the screen to call, and a null
 * pointer ends the loop. A screen prints its heading, prompts for its inputs, passes them to a
 * calculation function and prints one result line. Screens share no state except the console, so
 * the order of their prompts is the order in which input is consumed.
 */
#include "ballistics.h"
#include "calculations.h"
#include "console.h"
#include "prompts.h"

namespace {

void printHeading(Console& console, std::string_view heading) {
  endLine(console);
  printLine(console, heading);
  endLine(console);
}

// A result line is followed by an empty line before the submenu returns.
template <typename... Parts>
void printResult(Console& console, const Parts&... parts) {
  printLine(console, parts...);
  endLine(console);
}

void promptFirstPoint(Console& console) {
  printLine(console, "Please enter the following for the first point: ");
}

void promptSecondPoint(Console& console) {
  printLine(console, "Please enter the following for the second point: ");
}

// Asks for and reads one point, x first.
Point getPoint(Console& console) {
  // Two separate statements fix the order of the prompts; as arguments of one function call, the
  // reads could happen in either order.
  double x = getCoordinate(console, "What is the x coordinate of the point? (ft) ");
  double y = getCoordinate(console, "What is the y coordinate of the point? (ft) ");
  return {x, y};
}

// A screen's two points, each introduced by its own line.
struct TwoPoints {
  Point start;
  Point end;
};

TwoPoints getTwoPoints(Console& console) {
  promptFirstPoint(console);
  Point start = getPoint(console);
  promptSecondPoint(console);
  // The first point is already stored, because the second introduction has to be printed between
  // the two reads.
  return {start, getPoint(console)};
}

void distanceScreen(Console& console) {
  printHeading(console, "Distance between two points: ");
  TwoPoints points = getTwoPoints(console);
  double distance = distanceBetweenPoints(points.start, points.end);
  printResult(console, "The distance between the two points is ", distance, " feet.");
}

void horizontalAngleScreen(Console& console) {
  printHeading(console, "Horizontal angle between two points: ");
  TwoPoints points = getTwoPoints(console);
  // The order of the points matters here: the angle is reported from the first point to the
  // second.
  double angle = horizontalAngle(points.start, points.end);
  printResult(console, "The horizontal angle from the first point to the second point is ", angle,
              " degrees.");
}

void distanceTravelledScreen(Console& console) {
  printHeading(console, "Distance travelled: ");
  double elevation = getElevationAngle(console, "What is the angle of elevation? (degrees) ");
  double velocity = getVelocity(console, "What is the initial velocity? (mph) ");
  // Elevation and velocity are both plain doubles, so the compiler would not notice them swapped.
  double range = projectileRange(elevation, velocity);
  printResult(console, "The distance travelled horizontally is ", range, " feet.");
}

// The heading and distance come before the start point, and only one point
// is asked for.
void destinationPointScreen(Console& console) {
  printHeading(console, "Destination Point: ");
  double angle = getHorizontalAngle(console, "What is the horizontal angle? (degrees) ");
  double distance = getDistance(console, "What is the distance between the two points? (feet) ");
  promptFirstPoint(console);
  Point start = getPoint(console);
  // The distance goes before the angle here, the reverse of the order in which they were asked
  // for.
  Point end = destinationPoint(start, distance, angle);
  printResult(console, "The endpoint is (", end.x, ",", end.y, ").");
}

using Screen = void (*)(Console&);

// Exit Menu runs no screen.
constexpr MenuItem<Screen> screens[] = {
    {"Compute distance between 2 points", distanceScreen},
    {"Compute horizontal angle between 2 points", horizontalAngleScreen},
    {"Compute horizontal distance an object travels", distanceTravelledScreen},
    {"Compute a destination point", destinationPointScreen},
    {"Exit Menu", nullptr},
};
// The complaint spells out the range 1 to 5 as text, so adding or removing a screen means changing
// it too.
constexpr Menu<Screen> submenu{
    .heading = "\nBasic Calculations\n\nPlease choose one of the following options: ",
    .items = screens,
    .complaint = "\nThat value was not from 1 to 5, please enter a value that is from 1 to 5. \n\n",
};

}  // namespace

void basicCalculations(Console& console) {
  // The menu is asked again after each screen returns. The null test comes before the call, so the
  // exit item is never called as a function.
  for (Screen screen = chooseFrom(console, submenu); screen != nullptr;
       screen = chooseFrom(console, submenu)) {
    screen(console);
  }
  endLine(console);
  printLine(console, "You have chosen to exit to the main menu.");
  endLine(console);
}
