// The tone of a shot as it lands (web/pictures/shot_tone.js): which side
// it is heard on, its pitch and its length, from the reports of each game.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import {
  createLandings,
  farthest,
  frequencyOf,
  highest,
  hitLength,
  landingOf,
  lowest,
  missLength,
  toneOf,
} from '../../web/pictures/shot_tone.js';

// The reports as the program sends them: numbers as the dialogue's text.
const field = { what: 'field', cannonX: '2500', cannonY: '0', size: '5000', revealLine: '0' };
const target = (x, y) => ({ what: 'target', x, y, hitRadius: '25' });
const shot = (x, y, distance, hit = false) => ({ what: 'shot', x, y, distance, hit });

// The tone of the last of `reports`, taken in order.
function toneAfter(reports) {
  const state = createLandings();
  let landing = null;
  for (const report of reports) {
    landing = landingOf(state, report);
  }
  return toneOf(landing);
}

const close = (actual, expected, what) => assert.ok(Math.abs(actual - expected) < 1e-9, `${what}: ${actual}`);

test('a Target Practice shot is heard on the side it fell, seen from the cannon', () => {
  // The target due north of the cannon, then due east of it.
  const north = [field, target('2500', '1000')];
  const east = [{ ...field, cannonX: '0' }, target('1000', '0')];
  const cases = [
    ['north: to the west is left', north, shot('2400', '1000', '100'), -1],
    ['north: to the east is right', north, shot('2600', '1000', '100'), 1],
    ['north: beyond the target is the middle', north, shot('2500', '1100', '100'), 0],
    ['north: short of it is the middle', north, shot('2500', '900', '100'), 0],
    ['north: north-east of it is half right', north, shot('2600', '1100', '141.421'), Math.SQRT1_2],
    ['north: south-west of it is half left', north, shot('2400', '900', '141.421'), -Math.SQRT1_2],
    ['east: to the north is left', east, shot('1000', '50', '50'), -1],
    ['east: to the south is right', east, shot('1000', '-50', '50'), 1],
    ['on the target: the middle', north, shot('2500', '1000', '0', true), 0],
  ];
  for (const [what, before, landing, pan] of cases) {
    close(toneAfter([...before, landing]).pan, pan, what);
  }
});

test('the nearer the shot fell, the higher its tone; past the farthest, the lowest', () => {
  const cases = [
    // distance, frequency
    [0, highest],
    [-3, highest],
    [farthest, lowest],
    [farthest * 10, lowest],
    [Infinity, lowest],
  ];
  for (const [distance, frequency] of cases) {
    close(frequencyOf(distance), frequency, `${distance} ft`);
  }
  const misses = [0, 0.5, 1, 5, 25, 100, 331.372, 1000, 4999];
  const tones = misses.map(frequencyOf);
  tones.slice(1).forEach((tone, i) => assert.ok(tone < tones[i], `${misses[i + 1]} ft is not lower than ${misses[i]}`));
  // Near the target a few feet are heard: more than half a semitone
  // between a hit on Hard (5 ft) and a miss at 8 ft.
  const semitones = 12 * Math.log2(frequencyOf(5) / frequencyOf(8));
  assert.ok(semitones > 0.5, `${semitones} semitones from 5 ft to 8 ft`);
});

test('a tone goes by the distance the dialogue printed, and a hit is held longer', () => {
  const before = [field, target('2500', '1000')];
  const cases = [
    ['a miss', shot('2500', '1100', '100'), frequencyOf(100), missLength],
    ['a hit', shot('2500', '1010', '10', true), frequencyOf(10), hitLength],
    // The printed distance, with its six digits, not one made again.
    ['the printed distance', shot('2500', '1331.37', '331.372'), frequencyOf(331.372), missLength],
  ];
  for (const [what, landing, frequency, duration] of cases) {
    const tone = toneAfter([...before, landing]);
    close(tone.frequency, frequency, what);
    assert.equal(tone.duration, duration, what);
  }
  assert.equal(toneAfter([...before, shot('2500', '1000', 'nan')]), null, 'a distance that is no number');
});

test('each game’s landings, against what it told of the target; nothing before it is told', () => {
  const alien = (x, y, turn = 0) => ({ what: 'alien', x, y, turn });
  const sky = [{ ...field, revealLine: '2000' }, alien('2500', '5000')];
  const creature = {
    what: 'creature',
    name: 'werewolf',
    weapon: 'gun',
    x: '0',
    y: '100',
    height: '6',
    playerX: '0',
    playerY: '5',
  };
  const strike = (x, y, distance, killed) => ({ what: 'strike', x, y, distance, killed });
  const cases = [
    // what, reports, pan, distance, duration (null: no tone)
    [
      'a marshmallow west of the alien',
      [...sky, { what: 'marshmallow', x: '2000', y: '5000', fed: false }],
      -1,
      500,
      missLength,
    ],
    ['a marshmallow that fed it', [...sky, { what: 'marshmallow', x: '2500', y: '4999', fed: true }], 0, 1, hitLength],
    [
      'a flash east of the alien',
      [...sky, { what: 'flash', x: '2800', y: '5000', radius: '500', revealed: true }],
      1,
      300,
      missLength,
    ],
    // Its true place is not told: the alien where it was seen last.
    [
      'the alien seen again',
      [...sky, alien('2500', '1900', 10), { what: 'marshmallow', x: '2500', y: '2000', fed: false }],
      0,
      100,
      missLength,
    ],
    ['a strike right of the creature', [creature, strike('3', '100', '3', false)], 1, 3, missLength],
    ['a strike that killed it', [creature, strike('-0.5', '100', '0.5', true)], -1, 0.5, hitLength],
    ['a shot before its target is told', [field, shot('2500', '1100', '100')], null],
    ['a marshmallow before any alien', [field, { what: 'marshmallow', x: '1', y: '2', fed: false }], null],
    ['a strike before any creature', [strike('1', '2', '3', false)], null],
    ['a new field forgets the target', [field, target('2500', '1000'), field, shot('2500', '1100', '100')], null],
    ['a report of no landing', [field, target('2500', '1000'), { what: 'radar', angle: '90', turn: 1 }], null],
  ];
  for (const [what, reports, pan, distance, duration] of cases) {
    const tone = toneAfter(reports);
    if (pan === null) {
      assert.equal(tone, null, what);
      continue;
    }
    close(tone.pan, pan, what);
    close(tone.frequency, frequencyOf(distance), what);
    assert.equal(tone.duration, duration, what);
  }
});
