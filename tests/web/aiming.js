// The program's own constants, for tests that aim as a player does: its pi
// (angles are in its degrees), its gravity, its mph in feet per second and
// the cannon's place.
'use strict';

const PI = 3.14159;
const gravity = 32.172;
const mphToFeetPerSecond = 5280 / 3600;
const cannon = { x: 2500, y: 0 };

// The answers of a Target Practice shot that hits the target at (x, y), at
// 45 degrees.
function shoot(x, y) {
  const dx = Number(x) - cannon.x;
  const dy = Number(y) - cannon.y;
  const angle = (Math.atan2(dy, dx) * 180) / PI;
  const speed = Math.sqrt(Math.hypot(dx, dy) * gravity) / mphToFeetPerSecond;
  return `${angle.toFixed(6)}\n45\n${speed.toFixed(6)}\n`;
}

module.exports = { PI, gravity, mphToFeetPerSecond, cannon, shoot };
