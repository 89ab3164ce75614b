// The sound of each shot's toggle and player (web/pictures/shot_sound.js)
// under node, on a few plain nodes in place of a document and a context
// that notes what is made on it: off until turned on, no context until
// then, a tone for each landing heard while on, one after another.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { attachShotSound } from '../../web/pictures/shot_sound.js';
import { frequencyOf, missLength } from '../../web/pictures/shot_tone.js';

class Element {
  constructor(name) {
    this.name = name;
    this.attributes = {};
    this.children = [];
    this.listeners = {};
    this.textContent = '';
  }

  setAttribute(key, value) {
    this.attributes[key] = value;
  }

  getAttribute(key) {
    return this.attributes[key];
  }

  append(...children) {
    this.children.push(...children);
  }

  addEventListener(kind, listener) {
    this.listeners[kind] = listener;
  }

  click() {
    this.listeners.click();
  }

  find(name) {
    const found = this.children.find((child) => child.name === name);
    return found || this.children.map((child) => child.find(name)).find(Boolean);
  }
}
globalThis.document = { createElement: (name) => new Element(name) };

// A context that renders nothing: the tones it is given, with when they
// start and stop, their pitch and side.
function noteTaker() {
  const tones = [];
  const param = () => ({ value: 0, setValueAtTime() {}, linearRampToValueAtTime() {} });
  const node = (extra) => ({ connect: (next) => next, ...extra });
  return {
    state: 'running',
    currentTime: 10,
    destination: node(),
    tones,
    createGain: () => node({ gain: param() }),
    createStereoPanner() {
      const panner = node({ pan: param() });
      tones[tones.length - 1].panner = panner;
      return panner;
    },
    createOscillator() {
      const tone = { frequency: param() };
      tones.push(tone);
      return node({
        frequency: tone.frequency,
        start: (at) => {
          tone.start = at;
        },
        stop: (at) => {
          tone.stop = at;
        },
      });
    },
  };
}

function attached() {
  const made = [];
  const changes = [];
  const container = new Element('section');
  const sound = attachShotSound(container, {
    changed: (on) => changes.push(on),
    makeContext: () => {
      made.push(noteTaker());
      return made[made.length - 1];
    },
  });
  return { sound, made, changes, button: container.find('button') };
}

// A Target Practice miss 100 ft to the right of a target due north.
function landingRight(sound) {
  sound.take({ what: 'field', cannonX: '2500', cannonY: '0', size: '5000', revealLine: '0' });
  sound.take({ what: 'target', x: '2500', y: '1000', hitRadius: '25' });
  return sound.take({ what: 'shot', x: '2600', y: '1000', distance: '100', hit: false });
}

test('the toggle is off at first, and neither sounds nor makes a context until it is turned on', () => {
  const { sound, made, changes, button } = attached();
  assert.equal(button.type, 'button');
  assert.equal(button.getAttribute('aria-pressed'), 'false');
  assert.equal(button.find('span').textContent, 'Sound of each shot');
  sound.play(landingRight(sound));
  assert.equal(made.length, 0, 'a context made while off');
  button.click();
  assert.deepEqual([button.getAttribute('aria-pressed'), made.length, changes], ['true', 1, [true]]);
  button.click();
  sound.play(landingRight(sound));
  assert.deepEqual([button.getAttribute('aria-pressed'), made[0].tones.length, changes], ['false', 0, [true, false]]);
});

test('a setting brought back makes its context at the first tone; tones follow one another', () => {
  const { sound, made, changes, button } = attached();
  sound.set(true);
  assert.deepEqual([button.getAttribute('aria-pressed'), made.length, changes], ['true', 0, []]);
  const landing = landingRight(sound);
  sound.play(null);
  assert.equal(made.length, 0, 'a context made for no landing');
  sound.play(landing);
  sound.play(landing);
  assert.equal(made.length, 1);
  const [first, second] = made[0].tones;
  assert.deepEqual(
    [first.start, first.stop, second.start, second.stop],
    [10, 10 + missLength, 10 + missLength, 10 + 2 * missLength],
  );
  assert.deepEqual([first.frequency.value, first.panner.pan.value], [frequencyOf(100), 1]);
});
