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

module.exports = { checks };
