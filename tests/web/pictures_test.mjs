// The pictures under node (web/pictures/): their words,
// their bounds, ticks and notes, the routing of reports, and what they draw,
// on a few plain SVG-like nodes in place of a document.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import {
  fieldBounds,
  flightOf,
  layoutOf,
  placeNote,
  tickStep,
  tickText,
  ticksOf,
} from '../../web/pictures/picture_frame.js';
import { describeFight, describeStrike, fightBounds } from '../../web/pictures/picture_fight.js';
import { describeAlien, describeEvent } from '../../web/pictures/picture_sky.js';
import { describeTable, drawnRows, tableBounds } from '../../web/pictures/picture_table.js';
import { describeShot, describeTarget, drawTarget, shotNews } from '../../web/pictures/picture_target.js';
import { createPictureState, takeReport } from '../../web/pictures/pictures.js';

// Just what the drawing asks of a document: named nodes with attributes,
// children and text.
class Node {
  constructor(name) {
    this.name = name;
    this.attributes = {};
    this.children = [];
    this.textContent = '';
  }

  setAttribute(key, value) {
    this.attributes[key] = value;
  }

  appendChild(child) {
    this.children.push(child);
    return child;
  }

  // Every node below this one with all of `classes`.
  all(...classes) {
    const found = [];
    const walk = (node) => {
      const own = (node.attributes.class || '').split(' ');
      if (classes.every((name) => own.includes(name))) {
        found.push(node);
      }
      node.children.forEach(walk);
    };
    this.children.forEach(walk);
    return found;
  }
}
globalThis.document = { createElementNS: (space, name) => new Node(name) };

const field = { size: '5000', revealLine: '2000', cannon: { x: '2500', y: '0' } };
const target = { x: '3000', y: '4000', hitRadius: '25' };
const shot = (number, x, y, distance, hit) => ({ number, x, y, distance, hit });

test('a field is drawn square around the field and its points, far points held to five field sizes out', () => {
  const cases = [
    // size, points, the low and high ends before the 3% pad
    [5000, [{ x: '2500', y: '0' }], 0, 5000],
    [5000, [{ x: '-1000', y: '7000' }], -1000, 7000],
    [5000, [{ x: '-1e200', y: '1e200' }], -25000, 30000],
    [5000, [{ x: '1e200', y: '-1e200' }], -25000, 30000],
    [100, [{ x: 'inf', y: '-inf' }], 0, 100],
    [100, [{ x: 'nan', y: '50' }], 0, 100],
  ];
  for (const [size, points, low, high] of cases) {
    const pad = (high - low) * 0.03;
    assert.deepEqual(
      fieldBounds(size, points),
      { xLow: low - pad, xHigh: high + pad, yLow: low - pad, yHigh: high + pad, aspect: 1 },
      JSON.stringify(points),
    );
  }
});

test('ticks fall on round steps, written short enough for the margin', () => {
  const steps = [
    [5300, 6, 1000],
    [6, 6, 1],
    [0.3, 6, 0.05],
    [55000, 6, 10000],
    [2.5e17, 6, 5e16],
  ];
  for (const [span, count, step] of steps) {
    assert.equal(tickStep(span, count), step, `span ${span}`);
  }
  const texts = [
    [2000, 1000, '2000'],
    [0.15, 0.05, '0.15'],
    [-2, 1, '-2'],
    [100000, 10000, '1e5'],
    [2.5e17, 5e16, '2.5e17'],
    [150000, 1e5, '1.5e5'],
  ];
  for (const [value, step, text] of texts) {
    assert.equal(tickText(value, step), text, `${value} by ${step}`);
  }
  assert.deepEqual(
    ticksOf(-150, 5150, 6).map((tick) => tick.text),
    ['0', '1000', '2000', '3000', '4000', '5000'],
  );
});

test('a note goes to the first place that covers nothing and stays in the plot; else the side away from the edge', () => {
  const at = () => ({ ...layoutOf({ xLow: 0, xHigh: 1000, yLow: 0, yHigh: 1000, aspect: 1 }), taken: [] });
  const free = at();
  assert.deepEqual(placeNote(free, 500, 500, 'target', 20, 44), { x: 520, y: 544, left: false });
  assert.equal(free.taken.length, 1, 'the note takes its place');
  // Its first place taken by another note, it goes above.
  assert.deepEqual(placeNote(free, 500, 500, 'target', 20, 44), { x: 520, y: 456, left: false });
  // At the plot's right edge it goes to the left.
  assert.deepEqual(placeNote(at(), 1190, 500, 'target', 20, 44), { x: 1170, y: 544, left: true });
  // With every place covered, the first on the side away from the edge.
  const full = at();
  full.taken.push({ left: 0, right: 2000, top: 0, bottom: 2000 });
  assert.deepEqual(placeNote(full, 1190, 500, 'you', 20, 30), { x: 1170, y: 530, left: true });
  assert.deepEqual(placeNote(full, 300, 500, 'you', 20, 30), { x: 320, y: 530, left: false });
  // Near the plot's top or bottom edge a note goes where it stays inside.
  const edges = [
    [35, '3', 18, -18, { x: 536, y: 71, left: false }],
    [1030, 'target', 20, 44, { x: 520, y: 986, left: false }],
  ];
  for (const [y, text, dx, dy, place] of edges) {
    const near = at();
    assert.deepEqual(placeNote(near, 500, y, text, dx, dy), place, `${text} at ${y}`);
    const [box] = near.taken;
    assert.ok(box.top >= near.topEdge && box.bottom <= near.bottomEdge, `${text} at ${y}: inside`);
  }
  const crowded = at();
  crowded.taken.push({ left: 0, right: 2000, top: 0, bottom: 2000 });
  assert.deepEqual(placeNote(crowded, 500, 35, '3', 18, -18), { x: 536, y: 71, left: false }, 'crowded, inside');
});

test("a shell's flight is cut short where it leaves sight", () => {
  const at = layoutOf({ xLow: 0, xHigh: 1000, yLow: 0, yHigh: 1000, aspect: 1 });
  const from = { x: '0', y: '0' };
  assert.deepEqual(flightOf(at, from, { x: '100', y: '0' }), { x1: 200, y1: 1030, x2: 300, y2: 1030, beyond: false });
  const far = flightOf(at, from, { x: '1e9', y: '0' });
  assert.deepEqual([far.x2, far.beyond], [5200, true]);
});

test("a shot's words: where it landed, how far, and for a miss which way from the target", () => {
  const cases = [
    [
      shot(1, '3158.47', '116.106', '4801.8', false),
      'shot 1 landed at (3158.47, 116.106), 4801.8 ft from it, a miss',
      'Shot 1 landed at (3158.47, 116.106), 4801.8 ft south of the target (at heading 272 degrees from it): a miss.',
    ],
    [
      shot(2, '3010', '3990', '14.1421', true),
      'shot 2 landed at (3010, 3990), 14.1421 ft from it, a hit',
      'Shot 2 landed at (3010, 3990), 14.1421 ft from the target: a hit.',
    ],
    [
      shot(3, '4000', '5000', '1414.21', false),
      'shot 3 landed at (4000, 5000), 1414.21 ft from it, a miss',
      'Shot 3 landed at (4000, 5000), 1414.21 ft north-east of the target (at heading 45 degrees from it): a miss.',
    ],
    [
      shot(4, '2999', '4000', '1', false),
      'shot 4 landed at (2999, 4000), 1 ft from it, a miss',
      'Shot 4 landed at (2999, 4000), 1 ft west of the target (at heading 180 degrees from it): a miss.',
    ],
    [
      shot(5, 'inf', 'nan', 'inf', false),
      'shot 5 landed at (inf, nan), inf ft from it, a miss',
      'Shot 5 landed at (inf, nan), inf ft from the target: a miss.',
    ],
    [
      shot(6, '3000', '4000', '0', false),
      'shot 6 landed at (3000, 4000), 0 ft from it, a miss',
      'Shot 6 landed at (3000, 4000), 0 ft from the target: a miss.',
    ],
  ];
  for (const [landed, described, news] of cases) {
    assert.equal(describeShot(landed), described);
    assert.equal(shotNews(target, landed), news);
  }
});

test("the field's words tell its last five shots, and how many there were once there are more", () => {
  const start =
    'Target Practice field, seen from above, axes in feet: cannon at (2500, 0), target at (3000, 4000), hit radius 25 ft';
  const shots = (count) => Array.from({ length: count }, (_, i) => shot(i + 1, '0', '0', '5000', false));
  const told = (from, to) =>
    Array.from({ length: to - from + 1 }, (_, i) => `shot ${from + i} landed at (0, 0), 5000 ft from it, a miss`);
  const cases = [
    [0, `${start}; no shot yet.`],
    [1, `${start}; ${told(1, 1).join('; ')}.`],
    [5, `${start}; ${told(1, 5).join('; ')}.`],
    [6, `${start}; 6 shots, the last 5 of them; ${told(2, 6).join('; ')}.`],
    [300, `${start}; 300 shots, the last 5 of them; ${told(296, 300).join('; ')}.`],
  ];
  for (const [count, words] of cases) {
    assert.equal(describeTarget({ ...field, target, shots: shots(count) }), words, `${count} shots`);
  }
});

test("Skyquell's words name each event and its turn", () => {
  const cases = [
    [{ what: 'alien', x: '1200', y: '4100', turn: 0 }, 'alien arrived at (1200, 4100)'],
    [{ what: 'alien', x: '1300', y: '4000', turn: 2 }, 'turn 2: alien seen at (1300, 4000)'],
    [{ what: 'radar', angle: '63.4', turn: 1 }, 'turn 1: radar bearing 63.4 degrees from the cannon'],
    [
      { what: 'flash', x: '1000', y: '3000', radius: '500', revealed: true, turn: 3 },
      'turn 3: flash grenade burst at (1000, 3000), lighting 500 ft, the alien revealed',
    ],
    [
      { what: 'flash', x: '1000', y: '3000', radius: '500', revealed: false, turn: 3 },
      'turn 3: flash grenade burst at (1000, 3000), lighting 500 ft, nothing revealed',
    ],
    [
      { what: 'marshmallow', x: '5', y: '6', fed: true, turn: 4 },
      'turn 4: marshmallow landed at (5, 6), the alien fed',
    ],
    [{ what: 'marshmallow', x: '5', y: '6', fed: false, turn: 4 }, 'turn 4: marshmallow landed at (5, 6), a miss'],
  ];
  for (const [event, words] of cases) {
    assert.equal(describeEvent(event), words);
  }
  const events = cases.slice(0, 3).map(([event]) => event);
  assert.equal(
    describeAlien({ ...field, events }),
    'Skyquell field, seen from above, axes in feet: cannon at (2500, 0), reveal line at y = 2000; ' +
      `${cases
        .slice(0, 3)
        .map(([, words]) => words)
        .join('; ')}.`,
  );
});

test("Gloamstalk's words: you, the creature, and the last five shots or throws", () => {
  const creature = (weapon) => ({ name: 'ghost', weapon, x: '30', y: '40', height: '6' });
  const fight = (weapon, count) => ({
    creature: creature(weapon),
    player: { x: '0', y: '0' },
    strikes: Array.from({ length: count }, (_, i) => ({
      number: i + 1,
      x: '31',
      y: '40',
      distance: '1',
      killed: i === count - 1,
    })),
  });
  const start = 'Gloamstalk fight, seen from above, axes in feet: you at (0, 0), the ghost at (30, 40), 6 ft tall';
  const strike = (name, number, end) => `${name} ${number} landed at (31, 40), 1 ft from it, ${end}`;
  const cases = [
    [fight('gun', 0), `${start}; no shot yet.`],
    [fight('stones', 0), `${start}; no throw yet.`],
    [fight('gun', 1), `${start}; ${strike('shot', 1, 'a kill')}.`],
    [
      fight('stones', 6),
      `${start}; 6 throws, the last 5 of them; ` +
        `${[2, 3, 4, 5].map((n) => strike('throw', n, 'a miss')).join('; ')}; ${strike('throw', 6, 'a kill')}.`,
    ],
  ];
  for (const [whole, words] of cases) {
    assert.equal(describeFight(whole), words);
  }
  assert.equal(describeStrike(fight('gun', 1), fight('gun', 1).strikes[0]), strike('shot', 1, 'a kill'));
  // The fight's square reaches past both of you, and at least 10 ft out.
  assert.equal(fightBounds(fight('gun', 0), []).xHigh, 44 + 44 * 0.03);
  assert.equal(fightBounds({ ...fight('gun', 0), creature: { ...creature('gun'), x: '1', y: '2' } }, []).xHigh, 11.33);
});

test("the table's words: its rows, and its first, last, lowest and highest", () => {
  const table = (rows, curve, varied = 'angle') => ({ varied, rows, curve });
  const cases = [
    [table(0, []), 'Artillery Table curve: no rows.'],
    [
      table(2, [
        ['1.000', 'inf'],
        ['2.000', 'nan'],
      ]),
      'Artillery Table: 2 rows, none with a range to draw (inf).',
    ],
    [
      table(1, [['100.000', '668.628']], 'velocity'),
      'Artillery Table curve: range in feet against velocity in mph, 1 row; ' +
        'first row velocity 100.000 mph, range 668.628 ft; last row velocity 100.000 mph, range 668.628 ft; ' +
        'lowest range 668.628 ft at 100.000 mph; highest range 668.628 ft at 100.000 mph.',
    ],
    [
      table(20000, [
        ['10.000', '227.000'],
        ['45.000', '668.000'],
        ['80.000', '-1.000'],
      ]),
      'Artillery Table curve: range in feet against angle in degrees, 20000 rows, drawn through 3 of them; ' +
        'first row angle 10.000 degrees, range 227.000 ft; last row angle 80.000 degrees, range -1.000 ft; ' +
        'lowest range -1.000 ft at 80.000 degrees; highest range 668.000 ft at 45.000 degrees.',
    ],
  ];
  for (const [whole, words] of cases) {
    assert.equal(describeTable(whole), words);
  }
  // The curve goes through the rows with two numbers, and its view has
  // room for zero and a width even for one value.
  const rows = [
    ['1.000', '5.000'],
    ['2.000', 'inf'],
  ];
  assert.deepEqual(drawnRows(table(2, rows)), [['1.000', '5.000']]);
  assert.deepEqual(tableBounds([['1.000', '5.000']]), { xLow: 0, xHigh: 2, yLow: -0.25, yHigh: 5.25, aspect: 0.6 });
  assert.deepEqual(tableBounds([['1.000', '0.000']]), { xLow: 0, xHigh: 2, yLow: -0.05, yHigh: 1.05, aspect: 0.6 });
});

test('each report goes to its picture: a new target, alien or creature starts a new one', () => {
  const fieldReport = { what: 'field', size: '5000', revealLine: '2000', cannonX: '2500', cannonY: '0' };
  const state = createPictureState();
  const take = (report) => takeReport(state, report);
  // Before a field, no target or alien can be placed; a shot needs a target.
  assert.equal(take({ what: 'target', ...target }), null);
  assert.equal(take({ what: 'shot', x: '0', y: '0', distance: '1', hit: false }), null);
  assert.equal(take({ what: 'alien', x: '1', y: '2', turn: 0 }), null);
  assert.equal(take(fieldReport), null);

  assert.deepEqual(take({ what: 'target', ...target }), { news: null });
  take({ what: 'shot', x: '3010', y: '3990', distance: '14.1421', hit: true });
  assert.deepEqual(take({ what: 'shot', x: '3000', y: '4000', distance: '0', hit: true }), {
    news: 'Shot 2 landed at (3000, 4000), 0 ft from the target: a hit.',
  });
  assert.equal(state.shown.data.shots.length, 2);
  take({ what: 'target', ...target });
  assert.equal(state.shown.data.shots.length, 0, 'a new target, a new field');

  assert.deepEqual(take({ what: 'alien', x: '1', y: '2', turn: 0 }), { news: 'Alien arrived at (1, 2).' });
  assert.equal(state.shown.picture.kind, 'alien');
  take({ what: 'radar', angle: '10', turn: 1 });
  take({ what: 'alien', x: '2', y: '3', turn: 1 });
  take({ what: 'alien', x: '3', y: '4', turn: 2 });
  assert.equal(state.shown.data.events.length, 4, 'an alien seen on a later turn goes on the field shown');
  take({ what: 'alien', x: '5', y: '6', turn: 0 });
  assert.deepEqual(state.shown.data.events, [{ what: 'alien', x: '5', y: '6', turn: 0 }], 'a new alien, a new field');
  assert.equal(take({ what: 'shot', x: '0', y: '0', distance: '1', hit: false }), null, 'no target shown');

  take({ what: 'creature', name: 'ghost', weapon: 'gun', x: '3', y: '4', height: '6', playerX: '0', playerY: '0' });
  assert.deepEqual(take({ what: 'strike', x: '3', y: '4', distance: '0', killed: true }), {
    news: 'Shot 1 landed at (3, 4), 0 ft from it, a kill.',
  });
  assert.deepEqual(take({ what: 'tableStart', varied: 'angle', rows: 3 }), null);
  assert.equal(state.shown.picture.kind, 'creature');
  assert.deepEqual(take({ what: 'table', varied: 'angle', rows: 0, curve: [] }), { news: null });
  assert.equal(state.shown.picture.kind, 'table');
});

test('a hit is drawn as a ring with a dot, a miss as a cross, a shell out of sight as its flight alone', () => {
  const svg = new Node('svg');
  const shots = [
    shot(1, '3010', '3990', '14.1421', true),
    shot(2, '4000', '5000', '1414.21', false),
    shot(3, '1e200', '0', '1e200', false),
    shot(4, 'inf', '0', 'inf', false),
  ];
  drawTarget(svg, { ...field, target, shots });
  const [hit] = svg.all('landing', 'hit');
  const [miss] = svg.all('landing', 'miss');
  assert.equal(svg.all('landing').length, 2);
  assert.deepEqual([hit.attributes['data-x'], hit.attributes['data-y']], ['3010', '3990']);
  assert.deepEqual(
    hit.children.map((node) => node.name),
    ['circle', 'circle'],
  );
  assert.equal(hit.children[1].attributes.class, 'dot');
  assert.deepEqual([miss.attributes['data-x'], miss.children.map((node) => node.name)], ['4000', ['path']]);
  // The shell past the picture has its flight; the one that flew to no
  // number has neither.
  assert.equal(svg.all('flight').length, 3);
  assert.equal(svg.all('flight', 'latest').length, 0, 'the latest shot flew to no number');
  assert.equal(svg.all('target')[0].attributes['data-x'], '3000');
});
