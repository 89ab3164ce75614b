// A tone for each shot as it lands (shot_tone.js says which), turned on and
// off by a button beside the pictures. It is off until the player turns it
// on: until then nothing sounds and no audio context is made. The words of
// each shot are the dialogue's and the pictures', so the tone says none.
//
//   const sound = attachShotSound(container, { changed });
//   sound.take(report);    // each report: the landing it tells, or null
//   sound.play(landing);   // its tone, when the sound is on
//   sound.clear();         // a new session
//   sound.set(on);         // the setting a game brings back (changed is not called)
//   sound.on();            // whether it is on
// changed(on) is called as the player turns it on or off.
import { createLandings, landingOf, toneOf } from './shot_tone.js';

const loudness = 0.3;
const fade = 0.01; // s, so that a tone starts and stops without a click

// Schedules `tone` on `context` at `at` (its clock): an oscillator through
// a fading gain to a stereo panner. Gives the time it ends.
export function scheduleTone(context, tone, at) {
  const end = at + tone.duration;
  const oscillator = context.createOscillator();
  oscillator.frequency.value = tone.frequency;
  const envelope = context.createGain();
  envelope.gain.setValueAtTime(0, at);
  envelope.gain.linearRampToValueAtTime(loudness, at + fade);
  envelope.gain.setValueAtTime(loudness, end - fade);
  envelope.gain.linearRampToValueAtTime(0, end);
  const panner = context.createStereoPanner();
  panner.pan.value = tone.pan;
  oscillator.connect(envelope).connect(panner).connect(context.destination);
  oscillator.start(at);
  oscillator.stop(end);
  return end;
}

// The tones, one after another on one context, made at the first need: as
// the player turns the sound on (within the click, where every engine lets
// sound start), or at the first tone of a setting a game brought back. A
// tone waits for the one before it to end.
function createPlayer(makeContext) {
  let context = null;
  let free = 0;
  const ready = () => {
    context = context || makeContext();
    if (context.state === 'suspended') {
      context.resume().catch(() => {});
    }
    return context;
  };
  return {
    ready,
    play(tone) {
      const playing = ready();
      free = scheduleTone(playing, tone, Math.max(playing.currentTime, free));
    },
  };
}

function makeButton(container) {
  const button = document.createElement('button');
  button.type = 'button';
  button.className = 'shot-sound';
  button.setAttribute('aria-pressed', 'false');
  button.title =
    'A tone as each shot lands: heard to the left or the right as it fell left or right of the target, ' +
    'seen from where it was fired, and the higher the nearer; a hit is held longer';
  const name = document.createElement('span');
  name.textContent = 'Sound of each shot';
  // What a sighted player sees of the state; a screen reader hears it as
  // the button's pressed state, so the name stays the same.
  const state = document.createElement('span');
  state.className = 'state';
  state.setAttribute('aria-hidden', 'true');
  button.append(name, state);
  const bar = document.createElement('div');
  bar.className = 'shot-sound-bar';
  bar.append(button);
  container.append(bar);
  return { button, state };
}

export function attachShotSound(container, { changed = () => {}, makeContext = () => new AudioContext() } = {}) {
  const { button, state } = makeButton(container);
  const player = createPlayer(makeContext);
  let landings = createLandings();
  let on = false;

  function show() {
    button.setAttribute('aria-pressed', String(on));
    state.textContent = on ? 'on' : 'off';
  }

  button.addEventListener('click', () => {
    on = !on;
    if (on) {
      player.ready();
    }
    show();
    changed(on);
  });
  show();

  return {
    take: (report) => landingOf(landings, report),
    play(landing) {
      const tone = on && toneOf(landing);
      if (tone) {
        player.play(tone);
      }
    },
    clear() {
      landings = createLandings();
    },
    set(value) {
      on = value === true;
      show();
    },
    on: () => on,
  };
}
