// The Artillery Table's curve as sound, with chart2music: a tone for each
// row whose pitch follows the range, the rows in order, the whole curve in a
// few seconds; then Left and Right (Home, End) step along it and say a
// row's values, Shift+End plays on from there, H lists the keys. Its words
// go to a screen reader through a region of its own.
import c2mChart from 'chart2music';

// A long table is heard in the same few seconds: at most this many rows,
// spread over the table, its highest and lowest ranges among them.
export const mostTones = 120;

// The pitches a range may take: semitones from A3 to A6, a span that is
// easy to hear and to tell apart on any speaker.
const pitches = Array.from({ length: 37 }, (_, step) => 220 * 2 ** (step / 12));

const unitOf = (table) => (table.varied === 'angle' ? 'degrees' : 'mph');

// The rows to hear, as numbers: those with a number for both values.
export function heardRows(table) {
  const rows = table.curve.map(([varied, range]) => [Number(varied), Number(range)]);
  const finite = rows.filter(([varied, range]) => Number.isFinite(varied) && Number.isFinite(range));
  if (finite.length <= mostTones) {
    return finite;
  }
  const kept = new Set();
  for (let i = 0; i < mostTones; i += 1) {
    kept.add(Math.round((i * (finite.length - 1)) / (mostTones - 1)));
  }
  const ranges = finite.map(([, range]) => range);
  kept.add(ranges.indexOf(Math.max(...ranges)));
  kept.add(ranges.indexOf(Math.min(...ranges)));
  return [...kept].sort((a, b) => a - b).map((at) => finite[at]);
}

// One plain tone at a time, each ending where the next begins, so that the
// curve is heard as one line. A tone starts on the context's clock, or for
// a context that renders offline at the time since the first tone.
export function toneEngine(context) {
  const out = context.createGain();
  out.gain.value = 0.4;
  out.connect(context.destination);
  let begun = null;
  let sounding = null;
  return {
    get masterGain() {
      return out.gain.value;
    },
    set masterGain(value) {
      out.gain.value = value;
    },
    playDataPoint(frequency, panning, duration) {
      const now = performance.now();
      begun = begun === null ? now : begun;
      const at = Math.max(context.currentTime, (now - begun) / 1000);
      if (sounding && sounding.end > at) {
        sounding.envelope.gain.cancelScheduledValues(at);
        sounding.envelope.gain.setValueAtTime(0, at);
        sounding.tone.stop(at);
      }
      const tone = context.createOscillator();
      tone.frequency.value = frequency;
      const envelope = context.createGain();
      envelope.gain.setValueAtTime(0, at);
      envelope.gain.linearRampToValueAtTime(1, at + 0.005);
      envelope.gain.setValueAtTime(1, at + duration * 0.9);
      envelope.gain.linearRampToValueAtTime(0, at + duration);
      const pan = context.createStereoPanner();
      pan.pan.value = panning;
      tone.connect(envelope).connect(pan).connect(out);
      tone.start(at);
      tone.stop(at + duration);
      sounding = { tone, envelope, end: at + duration };
    },
  };
}

const press = (element, key, shiftKey = false) =>
  element.dispatchEvent(new KeyboardEvent('keydown', { key, shiftKey, bubbles: true, cancelable: true }));

// Puts the curve's keys into `box`, focused, and plays the whole curve.
export function hearCurve(box, table, context) {
  const keys = document.createElement('div');
  keys.className = 'curve-keys';
  // For a sighted player at the keyboard; a screen reader hears
  // chart2music's own words.
  keys.textContent = 'The curve: Left and Right step along it, Shift+End plays on, H lists the keys.';
  const words = document.createElement('div');
  words.className = 'unseen';
  box.append(keys, words);
  const unit = unitOf(table);
  const { err } = c2mChart({
    type: 'line',
    element: keys,
    cc: words,
    lang: 'en',
    title: `Artillery Table curve, range against ${table.varied}`,
    axes: {
      x: { label: `${table.varied} (${unit})`, continuous: true },
      y: { label: 'range (ft)' },
    },
    data: heardRows(table).map(([x, y]) => ({ x, y })),
    audioEngine: toneEngine(context),
    options: { hertzes: pitches },
  });
  if (err) {
    words.textContent = `The curve cannot be heard: ${err}`;
    return;
  }
  keys.focus();
  press(keys, 'Home');
  press(keys, 'End', true);
}
