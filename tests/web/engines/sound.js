// The Artillery Table heard, in each engine: the control beside its picture
// plays the curve, rendered here into an OfflineAudioContext in place of the
// speakers, and the pitch heard must rise and fall as the table's ranges
// do, in the rows' order; then a key steps along the curve and its words
// say the row.
'use strict';
const assert = require('assert/strict');
const { settle, output, until, sleep } = require('./driver');
const { play } = require('./pictures');

const checks = [];
const check = (name, body, needs) => checks.push({ name, body, needs });

// The sound the page makes, into a context that renders it offline; one
// context for the page (chart2music makes one of its own too, unused).
const offlineSpeakers = () => {
  window.AudioContext = class {
    constructor() {
      window.heard = window.heard || new OfflineAudioContext(2, 44100 * 8, 44100);
      return window.heard;
    }
  };
};

// The rendered sound's pitch every 5 ms (0 where no steady tone sounds), from the
// zero crossings of 20 ms of both channels, each placed between its two
// samples.
const pitchTrack = () =>
  window.heard.startRendering().then((buffer) => {
    const [left, right] = [buffer.getChannelData(0), buffer.getChannelData(1)];
    const rate = buffer.sampleRate;
    const span = Math.round(rate * 0.02);
    const track = [];
    for (let start = 0; start + span < left.length; start += Math.round(rate * 0.005)) {
      let energy = 0;
      const crossings = [];
      let last = left[start] + right[start];
      for (let i = start + 1; i < start + span; i += 1) {
        const value = left[i] + right[i];
        energy += value * value;
        if ((last < 0 && value >= 0) || (last >= 0 && value < 0)) {
          crossings.push(i - 1 + last / (last - value));
        }
        last = value;
      }
      // A steady tone: loud, its half periods all alike (not a window
      // across the end of one tone and the start of the next).
      const halves = crossings.slice(1).map((at, i) => at - crossings[i]);
      const steady =
        Math.sqrt(energy / span) > 0.05 && halves.length >= 2 && Math.max(...halves) < 1.1 * Math.min(...halves);
      track.push(steady ? (halves.length / 2) * (rate / (crossings[crossings.length - 1] - crossings[0])) : 0);
    }
    return track;
  });

// The notes of a pitch track: runs of one pitch (within 4 %) lasting at
// least 15 ms, in order, as their median pitch.
function notesOf(track) {
  const notes = [];
  let run = [];
  const close = () => {
    if (run.length >= 3) {
      const sorted = [...run].sort((a, b) => a - b);
      notes.push(sorted[Math.floor(sorted.length / 2)]);
    }
    run = [];
  };
  for (const pitch of track) {
    if (pitch === 0 || (run.length && Math.abs(pitch - run[0]) > run[0] * 0.03)) {
      close();
    }
    if (pitch > 0) {
      run.push(pitch);
    }
  }
  close();
  return notes;
}

const direction = (a, b) => Math.sign(Math.round(b - a));

// Each row: the table typed, and how its ranges go.
const tables = [
  ['angle from 10 to 80 degrees', '2\n10\n100\n15\n1\n5\n', 'rise, then fall'],
  ['velocity from 50 to 150 mph', '2\n45\n50\n21\n2\n5\n', 'rise'],
];

for (const [what, input, shape] of tables) {
  check(`an Artillery Table heard (${what}): the pitch follows the range, row by row`, async ({ open, so }) => {
    const page = await open();
    await page.evaluate(offlineSpeakers);
    await play(page, input);
    assert.equal(await output(page), so.far(input));
    const ranges = so
      .far(input)
      .match(/^ *[\d.]+ {8,} *[\d.]+$/gm)
      .map((row) => Number(row.trim().split(/ +/)[1]));
    // Nothing sounds before it is asked for.
    assert.equal(await page.evaluate(() => window.heard === undefined), true);
    await page.click('#pictures .hear');
    await until('the curve to start', () => page.evaluate(() => Boolean(window.heard)), 10000);
    await sleep(4000);
    const notes = notesOf(await page.evaluate(pitchTrack));
    console.log(`  heard (${what}): ${notes.map((pitch) => pitch.toFixed(0)).join(' ')} Hz`);
    // Rows of one range, or of ranges a note apart, may share a note; the
    // notes go as the ranges go, with no turn the ranges do not take.
    const peak = ranges.indexOf(Math.max(...ranges));
    assert.ok(notes.length >= Math.min(ranges.length, 6), `${notes.length} notes heard for ${ranges.length} rows`);
    const turns = notes
      .slice(1)
      .map((pitch, i) => direction(notes[i], pitch))
      .filter((step) => step !== 0);
    const wanted = shape === 'rise' ? [1] : [1, -1];
    const shapeHeard = turns.filter((step, i) => i === 0 || step !== turns[i - 1]);
    assert.deepEqual(shapeHeard, wanted, `the pitch went ${shapeHeard.join(' ')} for ranges ${ranges.join(' ')}`);
    assert.equal(shape === 'rise', peak === ranges.length - 1);
    // A key steps along the curve, and the words say the row it reaches.
    await page.press('ArrowRight');
    const said = await until(
      'the words of the second row',
      () => page.evaluate(() => document.querySelector('#pictures .picture-controls .unseen').textContent),
      5000,
    );
    const second = so
      .far(input)
      .match(/^ *[\d.]+ {8,} *[\d.]+$/gm)[1]
      .trim()
      .split(/ +/)
      .map(Number);
    assert.ok(said.includes(String(second[0])), `the words «${said}» do not name ${second[0]}`);
    await settle(page);
  });
}

// ---- The sound of each shot ----

// The page's sound into an offline context, its contexts counted and the
// tones it starts noted (when, at what pitch).
const spiedSpeakers = () => {
  window.contextsMade = 0;
  window.tonesStarted = [];
  window.AudioContext = class {
    constructor() {
      window.contextsMade += 1;
      const context = new OfflineAudioContext(2, 44100 * 3, 44100);
      const make = context.createOscillator.bind(context);
      context.createOscillator = () => {
        const oscillator = make();
        const start = oscillator.start.bind(oscillator);
        oscillator.start = (at) => {
          window.tonesStarted.push({ at, frequency: oscillator.frequency.value });
          start(at);
        };
        return oscillator;
      };
      window.heard = context;
      return context;
    }
  };
};

// Each tone started, as rendered: the side it is heard on, from the two
// channels' strength (-1 left, 1 right, as a stereo panner puts a mono
// tone), and its pitch from the zero crossings of its middle.
const tonesHeard = () =>
  window.heard.startRendering().then((buffer) => {
    const [left, right] = [buffer.getChannelData(0), buffer.getChannelData(1)];
    const rate = buffer.sampleRate;
    return window.tonesStarted.map(({ at }) => {
      const [from, to] = [Math.round((at + 0.03) * rate), Math.round((at + 0.2) * rate)];
      let [l, r] = [0, 0];
      const crossings = [];
      for (let i = from; i < to; i += 1) {
        l += left[i] * left[i];
        r += right[i] * right[i];
        const [a, b] = [left[i] + right[i], left[i + 1] + right[i + 1]];
        if (a < 0 && b >= 0) {
          crossings.push(i + a / (a - b));
        }
      }
      const pitch = ((crossings.length - 1) * rate) / (crossings[crossings.length - 1] - crossings[0]);
      return { pan: (4 / Math.PI) * Math.atan2(Math.sqrt(r), Math.sqrt(l)) - 1, pitch };
    });
  });

const toggle = '#pictures .shot-sound';
const pressed = (page) =>
  page.evaluate((selector) => document.querySelector(selector).getAttribute('aria-pressed'), toggle);

// A shot at the target of Target Practice from the cannon at (2500, 0),
// raised 45 degrees, turned `turn` degrees to the left of it (to the right
// when below 0), at the velocity that carries it `reach` of the way.
function aimedAt(target, turn, reach = 1) {
  const [dx, dy] = [target.x - 2500, target.y];
  const heading = (Math.atan2(dy, dx) * 180) / Math.PI + turn;
  const mph = (Math.sqrt(reach * Math.hypot(dx, dy) * 32.172) * 3600) / 5280;
  return `${heading.toFixed(4)}\n45\n${mph.toFixed(4)}\n`;
}

const seed = ['--seed', '2026'];

// A game of Target Practice begun under the seed, its speakers spied on:
// the page, what was typed to begin it, and where the target stands.
async function targetGame({ open, so }) {
  const page = await open('?seed=2026');
  await page.evaluate(spiedSpeakers);
  const start = '3\n3\n';
  await play(page, start);
  const [, x, y] = so.far(start, seed).match(/The target is located at \((\d+), (\d+)\)/);
  return { page, start, target: { x: Number(x), y: Number(y) } };
}

check(
  'the sound of each shot: off at first, made only when turned on; a shot heard on its side, the nearer the higher',
  async ({ open, so }) => {
    const rule = await import('../../../web/pictures/shot_tone.js');
    const { page, start, target } = await targetGame({ open, so });
    // A shot with the sound off: nothing is made, nothing sounds.
    assert.equal(await pressed(page), 'false');
    let input = `${start}${aimedAt(target, 0, 0.9)}y\n`;
    await play(page, input.slice(start.length));
    assert.match(so.far(input, seed), /missed the target/);
    assert.deepEqual(await page.evaluate(() => [window.contextsMade, window.tonesStarted.length]), [0, 0]);
    // Turned on from the keyboard; then a shot to the left and one further
    // off to the right.
    await page.evaluate((selector) => document.querySelector(selector).focus(), toggle);
    await page.press('Enter');
    assert.equal(await pressed(page), 'true');
    assert.equal(await page.evaluate(() => window.contextsMade), 1);
    const shots = `${aimedAt(target, 3)}y\n${aimedAt(target, -8)}`;
    input += shots;
    await page.evaluate(() => document.getElementById('answer').focus());
    await play(page, shots);
    assert.equal(await output(page), so.far(input, seed));
    const distances = so
      .far(input, seed)
      .match(/by a distance of [^ ]+ feet/g)
      .slice(1)
      .map((words) => Number(words.split(' ')[4]));
    const landings = await page.evaluate(() =>
      [...document.querySelectorAll('#pictures .landing')]
        .slice(1)
        .map((mark) => ({ x: Number(mark.dataset.x), y: Number(mark.dataset.y) })),
    );
    // Turned off again: the next shot makes no tone.
    await page.click(toggle);
    assert.equal(await pressed(page), 'false');
    input += `y\n${aimedAt(target, 1)}`;
    await play(page, `y\n${aimedAt(target, 1)}`);
    assert.equal(await output(page), so.far(input, seed));
    const started = await page.evaluate(() => window.tonesStarted);
    const heard = await page.evaluate(tonesHeard);
    console.log(
      `  heard: ${heard.map((tone) => `pan ${tone.pan.toFixed(2)}, ${tone.pitch.toFixed(1)} Hz`).join('; ')}`,
    );
    assert.equal(heard.length, 2, `${heard.length} tones for two shots with the sound on`);
    const cannon = { x: 2500, y: 0 };
    heard.forEach((tone, i) => {
      const wanted = rule.toneOf({ from: cannon, target, at: landings[i], distance: distances[i], hit: false });
      assert.ok(
        Math.abs(started[i].frequency - wanted.frequency) < 0.01,
        `tone ${i + 1} set at ${started[i].frequency} Hz`,
      );
      assert.ok(
        Math.abs(tone.pitch - wanted.frequency) < wanted.frequency * 0.01,
        `tone ${i + 1} heard at ${tone.pitch} Hz`,
      );
      assert.ok(Math.abs(tone.pan - wanted.pan) < 0.05, `tone ${i + 1} heard at pan ${tone.pan}, not ${wanted.pan}`);
    });
    assert.ok(heard[0].pan < -0.5 && heard[1].pan > 0.5, 'the left shot heard on the left, the right one on the right');
    assert.ok(heard[0].pitch > heard[1].pitch, 'the nearer shot higher');
    assert.ok(started[1].at >= started[0].at + rule.missLength - 1e-6, 'the second tone after the first');
    await settle(page);
  },
);

// The distance of the last miss the dialogue printed.
const lastMiss = (text) =>
  Number(
    text
      .match(/by a distance of ([^ ]+) feet/g)
      .pop()
      .split(' ')[4],
  );

check(
  'the sound of each shot is kept with the game: on after a reload; a session played again is not heard, the shot after it is',
  async ({ open, so }) => {
    const rule = await import('../../../web/pictures/shot_tone.js');
    const { page, start, target } = await targetGame({ open, so });
    await page.click(toggle);
    let input = `${start}${aimedAt(target, 3)}`;
    await play(page, aimedAt(target, 3));
    assert.equal(await page.evaluate(() => window.tonesStarted.length), 1);
    await page.reload();
    await settle(page);
    await page.evaluate(spiedSpeakers);
    assert.equal(await output(page), so.far(input, seed));
    assert.equal(await pressed(page), 'true');
    // The next shot, to the right, is heard, on a context made for it.
    const right = aimedAt(target, -5);
    input += `y\n${right}`;
    await play(page, `y\n${right}`);
    assert.equal(await output(page), so.far(input, seed));
    assert.deepEqual(await page.evaluate(() => [window.contextsMade, window.tonesStarted.length]), [1, 1]);
    // Taken back, the session is played again without a tone; the answer
    // typed again is heard again.
    const velocity = right.split(/(?<=\n)/).pop();
    await page.click('#take-back');
    await settle(page);
    assert.equal(await output(page), so.far(input.slice(0, -velocity.length), seed));
    assert.equal(await page.evaluate(() => window.tonesStarted.length), 1);
    await play(page, velocity);
    assert.equal(await output(page), so.far(input, seed));
    assert.deepEqual(await page.evaluate(() => [window.contextsMade, window.tonesStarted.length]), [1, 2]);
    const wanted = rule.frequencyOf(lastMiss(so.far(input, seed)));
    for (const heard of await page.evaluate(tonesHeard)) {
      assert.ok(Math.abs(heard.pitch - wanted) < wanted * 0.01, `heard at ${heard.pitch} Hz, not ${wanted}`);
      assert.ok(heard.pan > 0.5, `heard at pan ${heard.pan}`);
    }
    await settle(page);
  },
);

module.exports = { checks };
