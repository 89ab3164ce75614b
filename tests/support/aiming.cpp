/*
 * Solves the range formula backwards for a velocity or an elevation, and flies a shot forwards
 * through the program's own functions to measure its miss. Angles are in degrees, distances in
 * feet and velocities in mph.
 */
#include "aiming.h"

#include <cmath>

#include "ballistics.h"
#include "dialogue.h"

namespace {

double toRadians(double degrees) { return (degrees * PI) / 180; }

}  // namespace

std::string Shot::typed() const {
  return exactText(direction) + " " + exactText(elevation) + " " + exactText(velocity) + "\n";
}

double Shot::missDistance(double fromX, double fromY, double x, double y) const {
  Point landing = destinationPoint({fromX, fromY}, projectileRange(elevation, velocity), direction);
  return distanceBetweenPoints(landing, {x, y});
}

double velocityForRange(double elevation, double range) {
  // range = v² sin(2e) / g, solved for v; then the neighbouring doubles
  // are tried, since the formula forwards rounds differently.
  double feetPerSecond = std::sqrt(range * GRAVITY / std::sin(2 * toRadians(elevation)));
  // Feet per second to mph: 88 becomes 60.
  double velocity = feetPerSecond * 3600 / 5280;
  auto error = [&](double v) { return std::fabs(projectileRange(elevation, v) - range); };
  double best = velocity;
  double v = velocity;
  for (int step = 0; step < 200; ++step) {
    // One double up while the range falls short, else one down. Past the target the walk turns
    // back, so the closest value is kept apart in best.
    v = std::nextafter(v, projectileRange(elevation, v) < range ? INFINITY : 0.0);
    if (error(v) < error(best)) best = v;
  }
  return best;
}

double elevationForRange(double velocity, double range) {
  double feetPerSecond = velocity * 5280 / 3600;
  // asin gives at most 90 degrees, so half of it is the lower elevation; a ratio above 1 gives
  // NaN.
  return std::asin(range * GRAVITY / (feetPerSecond * feetPerSecond)) * 180 / PI / 2;
}

Shot shotAt(double fromX, double fromY, double x, double y) {
  constexpr double elevation = 45;
  double distance = distanceBetweenPoints({fromX, fromY}, {x, y});
  return {horizontalAngle({fromX, fromY}, {x, y}), elevation,
          velocityForRange(elevation, distance)};
}
