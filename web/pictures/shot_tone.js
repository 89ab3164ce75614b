// The tone of a shot as it lands, from the program's reports (their kinds
// and fields are those of reports/reports.h): to the left or the right as
// the shot fell left or right of the target, seen from where it was fired,
// and the higher the nearer it fell. A hit is held longer than a miss. It
// tells what the pictures show, no more: in Skyquell the target is where
// the alien was last seen, as the dialogue told it, for the alien's true
// place and the miss are never told.
//
//   const landings = createLandings();
//   const landing = landingOf(landings, report);   // each report; a landing or null
//   toneOf(landing);                                // { pan, frequency, duration } or null

// The pitches: a shot on the target is the highest, one `farthest` feet
// off or more the lowest, two octaves down. The octaves go by the
// logarithm of the miss, so that a few feet tell near the target, where a
// player aims, as a few hundred do far from it.
export const highest = 880; // Hz
export const lowest = 220; // Hz
export const farthest = 5000; // ft
const near = 5; // ft: misses below this are told apart a little
const octaves = Math.log2(highest / lowest);

export const missLength = 0.25; // s
export const hitLength = 0.6; // s

const number = Number;
const finite = (value) => Number.isFinite(value);

// What the game has told of where shots come from and what they are aimed
// at: the field's cannon, Target Practice's target, Skyquell's alien where
// it was last seen, Gloamstalk's creature and where the player stands.
export const createLandings = () => ({ cannon: null, target: null, alien: null, fight: null });

const placeOf = (x, y) => ({ x: number(x), y: number(y) });

// Each report that tells where something is; those that tell a landing
// give it as { from, target, at, distance, hit }.
export function landingOf(state, report) {
  switch (report.what) {
    case 'field':
      state.cannon = placeOf(report.cannonX, report.cannonY);
      state.target = null;
      state.alien = null;
      return null;
    case 'target':
      state.target = placeOf(report.x, report.y);
      return null;
    case 'alien':
      state.alien = placeOf(report.x, report.y);
      return null;
    case 'creature':
      state.fight = { from: placeOf(report.playerX, report.playerY), target: placeOf(report.x, report.y) };
      return null;
    case 'shot':
      return state.cannon && state.target ? landed(state.cannon, state.target, report, report.hit) : null;
    case 'flash':
    case 'marshmallow':
      return state.cannon && state.alien ? landed(state.cannon, state.alien, report, report.fed === true) : null;
    case 'strike':
      return state.fight ? landed(state.fight.from, state.fight.target, report, report.killed) : null;
    default:
      return null;
  }
}

// The distance the dialogue printed, where it printed one; else the
// distance to the target as the picture shows it.
function landed(from, target, report, hit) {
  const at = placeOf(report.x, report.y);
  const distance = 'distance' in report ? number(report.distance) : Math.hypot(at.x - target.x, at.y - target.y);
  return { from, target, at, distance, hit: hit === true };
}

// From -1 (wholly left) to 1 (wholly right): the sine of the angle between
// the line of fire, from the shooter through the target, and the line
// from the target to the landing. A shot short of the target or beyond
// it on that line is in the middle, as is one whose side cannot be told.
export function panOf({ from, target, at }) {
  const [fx, fy] = [target.x - from.x, target.y - from.y];
  const [dx, dy] = [at.x - target.x, at.y - target.y];
  const across = (fy * dx - fx * dy) / (Math.hypot(fx, fy) * Math.hypot(dx, dy));
  return finite(across) ? Math.min(1, Math.max(-1, across)) : 0;
}

export function frequencyOf(distance) {
  const off = Math.min(Math.max(distance, 0), farthest);
  const down = (octaves * Math.log1p(off / near)) / Math.log1p(farthest / near);
  return highest / 2 ** down;
}

// Null for a landing the dialogue gave no distance for (not a number).
export function toneOf(landing) {
  if (!landing || Number.isNaN(landing.distance)) {
    return null;
  }
  return {
    pan: panOf(landing),
    frequency: frequencyOf(landing.distance),
    duration: landing.hit ? hitLength : missLength,
  };
}
