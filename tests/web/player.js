// A player for generated sessions: reads the program's last prompt and
// types an answer, mostly sensible, sometimes out of range or not a number,
// and often aimed from the printed target so that shots hit, or land close
// to the edge of the hit radius. It knows the program only through what it
// prints.
'use strict';

const { PI, gravity, mphToFeetPerSecond, cannon } = require('./aiming');

function randomSource(seed) {
  let state = seed >>> 0;
  return function next() {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

function makePlayer(seed, answerCount) {
  const random = randomSource(seed);
  const chance = (p) => random() < p;
  const pick = (items) => items[Math.floor(random() * items.length)];
  const between = (low, high) => low + random() * (high - low);
  const integer = (low, high) => Math.floor(between(low, high + 1));
  const decimal = (value) => String(Number(value.toFixed(integer(0, 4))));
  const badTokens = ['x', 'abc', '-', '.', '+', '1e400', '--5', 'nan', 'inf', '?'];
  // Tokens whose reading libstdc++ and libc++ once told apart.
  const awkwardTokens = ['60x', '0x10', '1e', '12abc', '3.5.2', '7,5', '1e5x'];

  let seen = 0; // output already looked at
  let answered = 0;
  let aim = null; // the shot that the next angle, elevation and velocity make

  // An aim at a point from the shooter, landing `miss` feet beyond it.
  function aimAt(fromX, fromY, toX, toY, miss, slowest) {
    const dx = toX - fromX;
    const dy = toY - fromY;
    let degrees = (Math.atan2(dy, dx) * 180) / PI;
    if (degrees < 0) {
      degrees += 360;
    }
    const range = Math.hypot(dx, dy) + miss;
    const elevation = slowest ? 45 : pick([30, 45, 60, 15.5]);
    const radians = (elevation * PI) / 180;
    const speed = Math.sqrt((range * gravity) / Math.sin(2 * radians)) / mphToFeetPerSecond;
    return { angle: degrees.toFixed(9), elevation: String(elevation), velocity: speed.toFixed(9) };
  }

  function noisyNumber(normal) {
    if (chance(0.04)) {
      return pick(badTokens);
    }
    if (chance(0.02)) {
      return pick(awkwardTokens);
    }
    return normal();
  }

  function lastMatch(text, pattern) {
    const all = [...text.matchAll(pattern)];
    return all.length ? all[all.length - 1] : null;
  }

  // Skyquell, aimed: the alien's position is printed as it arrives and as it
  // crosses the reveal line; between the two prints its step follows, and
  // so every later position. The barrel is turned towards where the alien
  // will stand, then a marshmallow fired with the velocity for its range.
  const alien = { aimed: false, radius: 100, hAngle: 90, elevation: 45, step: 300 };
  alien.plan = [];

  function headingTo(x, y) {
    return (Math.atan2(y - cannon.y, x - cannon.x) * 180) / PI;
  }

  function planAlienTurn() {
    const moves = alien.moves;
    if (!alien.exact) {
      const wanted = headingTo(alien.x, 1800);
      const turn = wanted - alien.hAngle;
      return Math.abs(turn) > 1 ? turnBarrel(turn) : ['2'];
    }
    const y = alien.baseY - (moves - alien.movesAtBase) * alien.step;
    const range = Math.hypot(alien.x - cannon.x, y - cannon.y);
    const wanted = headingTo(alien.x, y);
    const tolerance = (Math.max(alien.radius, 5) / (3 * range)) * (180 / PI);
    if (Math.abs(wanted - alien.hAngle) > tolerance) {
      return turnBarrel(headingTo(alien.x, y - alien.step) - alien.hAngle);
    }
    const radians = (alien.elevation * PI) / 180;
    const speed = Math.sqrt((range * gravity) / Math.sin(2 * radians)) / mphToFeetPerSecond;
    const percent = Math.min(100, Math.max(1, Math.round((speed * 100) / 250)));
    return ['1', '2', String(percent)];
  }

  function turnBarrel(turn) {
    const shift = Math.min(Math.abs(turn), 29.9);
    if (shift < 1e-6) {
      return ['2'];
    }
    alien.hAngle += turn < 0 ? -Number(shift.toFixed(6)) : Number(shift.toFixed(6));
    return ['3', turn < 0 ? '1' : '2', shift.toFixed(6)];
  }

  function followAlien(prompt) {
    if (/\nSkyquell\n\n/.test(prompt)) {
      alien.inGame = true;
    }
    if (/\nTarget Practice\n\n|\(6\) Quit the program\n$/.test(prompt)) {
      alien.inGame = false;
    }
    const seen = lastMatch(prompt, /The alien is located at \((\d+), (\d+)\)\./g);
    if (seen) {
      const [x, y] = [Number(seen[1]), Number(seen[2])];
      if (y === 5000) {
        Object.assign(alien, { x, moves: 0, exact: false });
      } else if (alien.moves > 0) {
        Object.assign(alien, { step: (5000 - y) / alien.moves, baseY: y, movesAtBase: alien.moves, exact: true });
      }
    }
  }

  function answerFor(whole, prompt) {
    let match;
    followAlien(prompt);
    if (alien.plan.length) {
      return alien.plan.shift();
    }
    if (alien.inGame && alien.aimed && /\(6\) Quit the Game\n$/.test(prompt)) {
      const [first, ...rest] = planAlienTurn();
      alien.plan = rest;
      alien.moves += 1;
      return first;
    }
    if (/\(6\) Quit the program\n$/.test(prompt)) {
      return chance(0.03) ? pick(['0', '7', 'q']) : String(chance(0.05) ? 6 : integer(1, 5));
    }
    if (/\(5\) Exit Menu\n$/.test(prompt)) {
      return String(chance(0.1) ? 5 : integer(1, 4));
    }
    if (/x coordinate of the point\? \(ft\) $/.test(prompt) || /y coordinate/.test(prompt)) {
      return noisyNumber(() => decimal(between(-5000, 5000)));
    }
    if (
      (match = lastMatch(whole, /The target is located at \((\d+), (\d+)\)\.\n/g)) &&
      /horizontal angle in degrees\): $/.test(prompt) &&
      /barrel/.test(prompt)
    ) {
      const radius = pick([100, 25, 5]);
      aim = chance(0.7)
        ? aimAt(cannon.x, cannon.y, Number(match[1]), Number(match[2]), between(-1.2, 1.2) * radius, false)
        : null;
    }
    if (
      (match = lastMatch(whole, /is located at \((\d+), (\d+)\)\.\n/g)) &&
      /(gun|you want to face) \(horizontal angle in degrees\): $/.test(prompt)
    ) {
      const throwing = /you want to face/.test(prompt);
      aim = chance(0.75)
        ? aimAt(0, height - 1, Number(match[1]), Number(match[2]), between(-1.5, 1.5), throwing)
        : null;
    }
    if (/horizontal angle in degrees\): $|horizontal angle\? \(degrees\) $|from 0 to 360 degrees\. $/.test(prompt)) {
      return aim && chance(0.97) ? aim.angle : noisyNumber(() => decimal(between(-20, 380)));
    }
    if (
      /(barrel|gun|knife|stake) in degrees: $|angle in degrees\? $|elevation\? \(degrees\) $|between 0 and 90 degrees\. $/.test(
        prompt,
      )
    ) {
      return aim && chance(0.97) ? aim.elevation : noisyNumber(() => decimal(between(-5, 95)));
    }
    if (/in MPH: $|in mph\? $|\(mph\) $|positive number\. $|less than 90 MPH\.$/.test(prompt)) {
      const shot = aim;
      aim = null;
      return shot && chance(0.97) ? shot.velocity : noisyNumber(() => decimal(between(-50, 800)));
    }
    if (/\(4\) Exit Game\n$/.test(prompt)) {
      const level = chance(0.15) ? 4 : integer(chance(0.05) ? 0 : 1, 3);
      if (alien.inGame && level >= 1 && level <= 3) {
        Object.assign(alien, {
          aimed: chance(0.7),
          radius: [100, 25, 5][level - 1],
          hAngle: 90,
          elevation: 45,
          moves: 0,
          exact: false,
          plan: [],
        });
      }
      return String(level);
    }
    if (/\(y\/n\) $/.test(prompt)) {
      return pick(['y', 'n', 'Y', 'N', 'yes', 'q']);
    }
    if (/\(6\) Quit the Game\n$/.test(prompt)) {
      return String(chance(0.02) ? 6 : pick([1, 1, 1, 2, 3, 4, 5, 7]));
    }
    if (/\(2\) Marshmallow\n$/.test(prompt)) {
      return String(pick([1, 2, 2, 3]));
    }
    if (/\(1-100\) $/.test(prompt) || /from 1 to 100\.\n$/.test(prompt)) {
      return noisyNumber(() => String(integer(-5, 105)));
    }
    if (/\(2\) Right\n$/.test(prompt)) {
      return String(pick([1, 2, 3]));
    }
    if (/\(0>30\) $|\(-30>30\) $|between 0 and 30\.\n$|between -30 and 30\.\n$/.test(prompt)) {
      return noisyNumber(() => decimal(between(-35, 35)));
    }
    if (/how tall are you in feet\? $/.test(prompt) || /Please enter a number\. $/.test(prompt)) {
      height = Number(decimal(between(4, 7)));
      return noisyNumber(() => String(height));
    }
    if (/\(3\) Wooden Stake \[\d+ left\]\n$/.test(prompt)) {
      return String(pick([1, 2, 3, 2, 3, 1, 4]));
    }
    if (/continue $|continue\.\.\. $/.test(prompt)) {
      return pick(['c', 'x', '1', 'go']);
    }
    if (/\(2\) Velocity\n$/.test(prompt)) {
      return String(pick([1, 2, 2, 3]));
    }
    if (/How many rows do you want displayed in the table\? $/.test(prompt)) {
      return noisyNumber(() => String(chance(0.05) ? integer(-3, 0) : integer(1, 60)));
    }
    if (/increase\? $/.test(prompt)) {
      return noisyNumber(() => decimal(between(-1, 40)));
    }
    return noisyNumber(() => decimal(between(-100, 1000)));
  }

  let height = 5;
  return function answer(output) {
    const prompt = output.slice(seen);
    seen = output.length;
    if (answered >= answerCount) {
      return null;
    }
    answered += 1;
    const whole = output.slice(Math.max(0, output.length - 4000));
    const line = answerFor(whole, prompt.slice(-400));
    // Now and then two answers on one line, or blank lines before one.
    return `${chance(0.03) ? '\n ' : ''}${line}\n`;
  };
}

module.exports = { makePlayer };
