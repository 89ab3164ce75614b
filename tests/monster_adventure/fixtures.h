#pragma once

// What the fight and hunt tests share: the printed texts of the dialogue
// and shots aimed with the program's own geometry.

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>

#include "ballistics.h"

namespace monster_test {

inline std::string str(int value) { return std::to_string(value); }

// A real as the program prints it.
inline std::string printed(double value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

inline std::string exact(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

inline std::string weaponMenu(int stakes, int bullets) {
  return "Which weapon will you use to defend yourself? \n(1) Magic Knife\n(2) Clockwork Gun [" +
         str(bullets) + " silvered bullets]\n(3) Wooden Stake [" + str(stakes) + " left]\n";
}

struct Shot {
  double direction;
  double elevation;
  double velocity;

  std::string typed() const {
    return exact(direction) + " " + exact(elevation) + " " + exact(velocity) + "\n";
  }

  // How far from (x, y) it lands when fired by a player of this height.
  double missDistance(double playerHeight, double x, double y) const {
    double landingX;
    double landingY;
    destinationPoint(0, playerHeight - 1, projectileRange(elevation, velocity), direction,
                     landingX, landingY);
    return distanceBetweenPoints(landingX, landingY, x, y);
  }
};

// A shot at 45 degrees along `direction` whose range is as close to
// `range` as the program's arithmetic allows.
inline Shot shotOfRange(double direction, double range) {
  constexpr double elevation = 45;
  double feetPerSecond = std::sqrt(range * GRAVITY / std::sin(2 * (elevation * PI / 180)));
  double velocity = feetPerSecond * 3600 / 5280;
  auto error = [&](double v) { return std::fabs(projectileRange(elevation, v) - range); };
  double best = velocity;
  for (double v = velocity, step = 0; step < 200; ++step) {
    v = std::nextafter(v, projectileRange(elevation, v) < range ? INFINITY : 0.0);
    if (error(v) < error(best)) best = v;
  }
  return {direction, elevation, best};
}

// A horizontal shot along +x landing at x = `range`, on the player's line.
inline Shot shotAlongX(double range) { return shotOfRange(0, range); }

// A shot that lands a few feet out, well clear of anything 5 feet away.
inline const Shot shortShot{0, 45, 10};

}  // namespace monster_test
