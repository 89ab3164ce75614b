#pragma once

#include <string>

// Aiming as a player with a calculator would: the program's own range
// formula turned round, to find the shot that lands where a test wants it.

// One shot's three answers: horizontal angle, elevation and velocity.
struct Shot {
  double direction;
  double elevation;
  double velocity;

  // The three answers as typed, each read back as exactly this double.
  std::string typed() const;
  // How far from (x, y) the shot lands when fired from (fromX, fromY).
  double missDistance(double fromX, double fromY, double x, double y) const;
};

// The velocity in mph whose range at `elevation` is as close to `range`
// feet as the program's arithmetic allows.
double velocityForRange(double elevation, double range);

// The lower of the two elevations whose range at `velocity` is `range`
// feet; `range` must be within the velocity's reach.
double elevationForRange(double velocity, double range);

// A shot from (fromX, fromY) at 45 degrees straight at (x, y), with the
// velocity whose range is the distance to it.
Shot shotAt(double fromX, double fromY, double x, double y);
