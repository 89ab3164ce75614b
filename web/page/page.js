// The page's side of the program: sessions (their start, end, resumption
// and the answer taken back), the answer field and its keys. Everything
// the program computes and prints comes from the compiled module, which
// runs a session in a worker (session_worker.js); the dialogue shows it
// (dialogue.js), a screen reader is told of it (announce.js), and the
// pictures draw what it reports (pictures.js).
import { createAnnouncer } from './announce.js';
import { createDialogue } from './dialogue.js';
import { copyLink } from '../keeping/copy_link.js';
import { createKeeper } from '../keeping/keeping.js';
import { gameOfLink, linkOf } from '../keeping/link.js';
import { loadProgram } from '../program/program.js';
import { featureAfter, keysOf, remember, seedOfQuery } from './text.js';

const log = document.getElementById('log');
const seedLink = document.getElementById('seed');
const form = document.getElementById('ask');
const field = document.getElementById('answer');
const question = document.getElementById('question');
// The pictures, once they have come with the program (program.js), and
// the sound of each shot beside them.
let pictures = null;
let shotSound = null;
// Whether the sound of each shot is on: off until the player turns it on,
// and kept from one session of the page to the next.
let soundOn = false;
const announcer = createAnnouncer(document.getElementById('spoken'));
// Shown where the dialogue will be until the program prints.
const loadingNotice = log.querySelector('.loading');

// ---- The program ----

async function attachedPictures(loading) {
  const { attachPictures, attachShotSound } = await loading;
  const container = document.getElementById('pictures');
  pictures = pictures || attachPictures(container);
  if (!shotSound) {
    shotSound = attachShotSound(container, {
      changed: (on) => {
        soundOn = on;
      },
    });
    shotSound.set(soundOn);
  }
}

// ---- Seeds and the address ----

function newSeed() {
  return String(crypto.getRandomValues(new Uint32Array(1))[0]);
}

function showSeed(seed) {
  const url = new URL(window.location.href);
  url.search = `?seed=${seed}`;
  seedLink.textContent = `Seed ${seed}`;
  seedLink.href = url.search;
  url.hash = '';
  window.history.replaceState(null, '', url);
}

// ---- What a reload or a later visit resumes: the seed and the answers ----

const keeper = createKeeper((words) => {
  if (session) {
    session.dialogue.notice(words);
    announcer.say(words);
  }
});

// A game with no answer yet is not worth keeping. Saving waits for the end
// of the task, so that a pasted script is saved once, not once a line;
// `whole` saves every piece again (a game that starts or starts again).
function save(current, whole) {
  if (whole) {
    current.saved = 0;
  }
  if (current.savePending) {
    return;
  }
  current.savePending = true;
  queueMicrotask(() => {
    current.savePending = false;
    if (current.typed.length) {
      keeper.save(current.id, { seed: current.seed, typed: current.typed }, current.title, current.saved);
      current.saved = current.typed.length;
    }
  });
}

function reloaded() {
  const [navigation] = performance.getEntriesByType('navigation');
  return Boolean(navigation) && (navigation.type === 'reload' || navigation.type === 'back_forward');
}

// ---- Following the dialogue's end ----

// The end of the dialogue and its answer field: on a narrow screen the
// pictures come after it, and following the dialogue must not scroll the
// field away.
const dialogueBox = document.getElementById('dialogue');
const dialogueEnd = () => dialogueBox.getBoundingClientRect().bottom + window.scrollY;
const nearBottom = () => window.innerHeight + window.scrollY >= dialogueEnd() - 40;
const toBottom = () => window.scrollTo(0, dialogueEnd() - window.innerHeight);

// The page follows the dialogue's end unless the player has scrolled back
// to read; it keeps to the end when the window shrinks, as it does when a
// phone's keyboard opens.
let following = true;
let followPending = false;
window.addEventListener('scroll', () => {
  if (!followPending) {
    following = nearBottom();
  }
});
window.addEventListener('resize', () => {
  if (following) {
    toBottom();
  }
});
function follow() {
  if (!(following || nearBottom())) {
    return;
  }
  toBottom();
  following = true;
  if (followPending) {
    return;
  }
  // Blocks coming into view are laid out only then, and may turn out taller
  // than guessed: the end is sought again until it holds still.
  followPending = true;
  let tries = 0;
  const check = () => {
    const end = dialogueEnd();
    requestAnimationFrame(() => {
      tries += 1;
      if (dialogueEnd() !== end && tries < 10) {
        toBottom();
        check();
      } else {
        followPending = false;
      }
    });
  };
  check();
}

// ---- Sessions ----

let session = null;

// What is said in place of the history when a session picks up again.
const resumedWords = {
  reloaded: 'Session resumed.',
  'taken back': 'Your last answer was taken back.',
  kept: 'Your game is resumed.',
  linked: 'The game of the link is played again; play on from here.',
};

// A session of `seed`; `resumed` are the pieces typed so far, which the
// program takes again before it waits, and `how` says why they are there
// (a key of resumedWords). `premade` is the first screen the page came
// with; `id` names the game where it is kept.
function startSession(seed, { resumed = [], how = 'reloaded', premade = null, id = keeper.newId() } = {}) {
  if (session && session.worker) {
    session.worker.terminate();
  }
  const current = {
    id,
    seed,
    title: 'the main menu', // what is being played, as the game is offered back
    saved: 0, // pieces kept in the browser's storage
    savePending: false,
    outbox: [], // pieces for the program at the end of the task
    typed: [...resumed], // every piece sent this session, null for the end of input
    history: resumed.reduce(remember, []),
    recalled: null, // position in the history while Up and Down walk it
    draft: '',
    sent: 0, // pieces posted to the program
    taken: 0, // pieces it took
    asked: false, // it waits for the next piece
    inputEnded: resumed.includes(null),
    ended: false,
    reminded: false,
    worker: null,
    dialogue: createDialogue(log, premade),
    news: null, // the pictures' newest event of the turn
    landing: null, // and the turn's newest shot that landed
    resuming: resumed.length ? how : null,
    drawnWaiters: [],
  };
  session = current;
  showSeed(seed);
  save(current, true);
  log.replaceChildren(...(premade ? [premade] : []), loadingNotice);
  announcer.clear();
  field.value = '';
  question.textContent = 'The question';
  if (pictures) {
    pictures.clear();
    shotSound.clear();
  }
  document.dispatchEvent(new CustomEvent('skyquell-session', { detail: { seed } }));

  startProgram(current);
}

// The session's program, in a worker of its own, once it has loaded.
// The worker boots on its script while the program is still coming; it is
// the session's once the program is sent to it.
async function runProgram(current) {
  const { module, script, pictures: picturesLoading } = loadProgram();
  const worker = new Worker(await script);
  let compiled = null;
  try {
    [compiled] = await Promise.all([module, attachedPictures(picturesLoading)]);
  } catch (error) {
    worker.terminate();
    throw error;
  }
  if (session !== current) {
    worker.terminate();
    return;
  }
  worker.onmessage = ({ data }) => {
    if (session === current) {
      data.forEach((event) => take(current, event));
      follow();
    }
  };
  worker.onerror = () => finish(current, 'The program stopped with an error.');
  // The pieces typed so far come with the start, so that the program
  // takes them all before it first waits.
  worker.postMessage({ start: { module: compiled, seed: current.seed, pieces: current.typed } });
  current.worker = worker;
  current.sent = current.typed.length;
}

function startProgram(current) {
  runProgram(current).catch((error) => finish(current, `The program could not start: ${error.message || error}.`));
}

// The pieces sent in one task go to the program in one message, so that a
// pasted script is taken without the program waiting between its lines.
function post(current, piece) {
  current.sent += 1;
  current.asked = false;
  if (!current.outbox.length) {
    queueMicrotask(() => {
      current.worker.postMessage({ send: current.outbox });
      current.outbox = [];
    });
  }
  current.outbox.push(piece);
}

// One event of the program's session, as the worker tells them in order.
function take(current, event) {
  const { dialogue } = current;
  if ('output' in event) {
    loadingNotice.remove();
    dialogue.output(event.output);
  } else if ('typed' in event) {
    current.taken += 1;
    dialogue.typed(event.typed);
  } else if ('error' in event) {
    dialogue.error(event.error);
  } else if ('report' in event) {
    dialogue.report(event.report);
    current.news = pictures.take(event.report) || current.news;
    current.landing = shotSound.take(event.report) || current.landing;
  } else if (event.waiting) {
    current.asked = true;
    waitForAnswer(current);
  } else if ('exit' in event) {
    finish(current, 'The session has ended.');
  } else if ('abort' in event) {
    finish(current, 'The program stopped with an error.');
  }
}

// The turn is over: the question is the heading above the field (not its
// name, which a screen reader would say again on every focus and load), a
// screen reader hears what was new (or, when a session picks up again,
// where it stands).
function waitForAnswer(current) {
  const turn = current.dialogue.endTurn();
  const title = featureAfter(turn.printed, current.title);
  if (title !== current.title) {
    current.title = title;
    save(current, false);
  }
  question.textContent = turn.question || 'The question';
  if (current.resuming) {
    announcer.say(`${resumedWords[current.resuming]} ${turn.question}`);
    current.resuming = null;
  } else {
    announcer.say(turn.speech);
    announcer.say(current.news);
    shotSound.play(current.landing);
  }
  current.news = null;
  current.landing = null;
  current.drawnWaiters.splice(0).forEach((resolve) => resolve());
}

const afterEnd =
  'To play on from before your last answer, take it back (Control Z, or the button ' +
  '“Take back”); or start a new session with the button “New session”.';

function finish(current, message) {
  if (current.ended || session !== current) {
    return;
  }
  current.ended = true;
  current.asked = false;
  loadingNotice.remove();
  const turn = current.dialogue.endTurn();
  const words = `${message} ${afterEnd}`;
  current.dialogue.notice(words);
  question.textContent = message;
  if (!current.resuming) {
    announcer.say(turn.speech);
    announcer.say(current.news);
    if (shotSound) {
      shotSound.play(current.landing);
    }
  }
  announcer.say(words);
  follow();
  current.drawnWaiters.splice(0).forEach((resolve) => resolve());
}

// The pieces sent go to the program in order; before it has started they
// wait in `typed`, which it is given first.
function send(current, piece) {
  current.typed.push(piece);
  if (piece === null) {
    current.inputEnded = true;
  }
  remember(current.history, piece);
  current.recalled = null;
  save(current, false);
  if (current.worker) {
    post(current, piece);
  }
}

// Enter sends the line; Ctrl-D sends a typed line as it stands, without a
// line end, as a console in line mode does, and on an empty line ends the
// input. Once the session has ended, neither throws it away.
function sendField(ending) {
  const current = session;
  if (!current) {
    return;
  }
  if (current.ended) {
    if (!current.reminded) {
      current.dialogue.notice(afterEnd);
      current.reminded = true;
      follow();
    }
    announcer.say(afterEnd);
    return;
  }
  if (current.inputEnded) {
    return;
  }
  const text = field.value;
  field.value = '';
  if (ending === 'end') {
    send(current, text === '' ? null : text);
  } else {
    send(current, `${text}\n`);
  }
}

// The program is the same for the same seed and answers: the session is
// played again without the last piece typed.
function takeBack() {
  const current = session;
  if (!current) {
    return;
  }
  if (current.typed.length === 0) {
    announcer.say('There is no answer to take back.');
    return;
  }
  const { history } = current;
  startSession(current.seed, { resumed: current.typed.slice(0, -1), how: 'taken back', id: current.id });
  session.history = history;
  field.focus();
}

// Up and Down walk this session's earlier answers; the line being typed
// is kept and comes back below the newest.
function recall(step) {
  const current = session;
  if (!current || current.history.length === 0) {
    return;
  }
  const { history } = current;
  if (current.recalled === null) {
    if (step > 0) {
      return;
    }
    current.draft = field.value;
    current.recalled = history.length;
  }
  const position = Math.min(Math.max(current.recalled + step, 0), history.length);
  current.recalled = position;
  field.value = position === history.length ? current.draft : history[position];
  if (position === history.length) {
    current.recalled = null;
  }
  field.setSelectionRange(field.value.length, field.value.length);
}

// Text as keys (see keysOf).
function type(text) {
  for (const key of keysOf(text)) {
    if (key === 'send' || key === 'end') {
      sendField(key);
    } else if (key === 'erase') {
      field.value = Array.from(field.value).slice(0, -1).join('');
    } else {
      field.value += key;
    }
  }
}

form.addEventListener('submit', (event) => {
  event.preventDefault();
  sendField('send');
});

field.addEventListener('keydown', (event) => {
  // Keys that compose a character (an input method's) are the browser's.
  const plain = !event.altKey && !event.metaKey && !event.shiftKey && !event.isComposing;
  const key = event.key.toLowerCase();
  if (plain && event.ctrlKey && key === 'd') {
    event.preventDefault();
    sendField('end');
  } else if (plain && event.ctrlKey && key === 'z' && field.value === '') {
    // With nothing typed there is nothing for the field to undo.
    event.preventDefault();
    takeBack();
  } else if (plain && !event.ctrlKey && (event.key === 'ArrowUp' || event.key === 'ArrowDown')) {
    event.preventDefault();
    recall(event.key === 'ArrowUp' ? -1 : 1);
  }
});

// A pasted block of several lines goes line by line, as at a console.
field.addEventListener('paste', (event) => {
  const text = event.clipboardData ? event.clipboardData.getData('text/plain') : '';
  if (!/[\r\n]/.test(text)) {
    return;
  }
  event.preventDefault();
  const after = field.value.slice(field.selectionEnd);
  field.value = field.value.slice(0, field.selectionStart);
  type(text);
  field.value += after;
});

document.getElementById('restart').addEventListener('click', () => {
  startSession(newSeed());
  field.focus();
});
document.getElementById('take-back').addEventListener('click', takeBack);

function saveTranscript() {
  const parts = session ? session.dialogue.transcriptParts() : [];
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob(parts, { type: 'text/plain' }));
  link.download = `skyquell-seed-${session ? session.seed : 'none'}.txt`;
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 1000);
}
document.getElementById('save').addEventListener('click', saveTranscript);

// For scripts and tests.
window.skyquell = {
  output: () => (session ? session.dialogue.printed() : ''),
  transcript: () => (session ? session.dialogue.transcript() : ''),
  // The transcript of a session of any length, as the button saves it.
  transcriptBlob: () => new Blob(session ? session.dialogue.transcriptParts() : [], { type: 'text/plain' }),
  // A promise of the address that plays this game again.
  gameLink: () => linkOf(window.location.href, { seed: session.seed, typed: session.typed }),
  type,
  takeBack,
  seed: () => (session ? session.seed : null),
  ended: () => Boolean(session && session.ended),
  waiting: () => Boolean(session && session.asked && session.taken === session.sent),
  // Resolves once the page shows everything printed before the program
  // last stopped to wait, and has followed it to the end.
  drawn: async () => {
    const current = session;
    if (current && !current.ended && !window.skyquell.waiting()) {
      await new Promise((resolve) => current.drawnWaiters.push(resolve));
    }
    if (current) {
      await current.dialogue.whenShown();
    }
    while (followPending) {
      await new Promise((resolve) => requestAnimationFrame(resolve));
    }
  },
};

// ---- Games kept and games linked ----

// Offers the last game kept in this browser back, above the new session.
function offer(entry) {
  const words =
    `Your last game is kept: ${entry.title}, seed ${entry.seed}, ` +
    `${entry.count} answer${entry.count === 1 ? '' : 's'}.`;
  const box = document.createElement('div');
  box.className = 'notice offer';
  box.setAttribute('role', 'group');
  box.setAttribute('aria-label', 'Your last game');
  const text = document.createElement('p');
  text.textContent = words;
  const button = (label, action) => {
    const node = document.createElement('button');
    node.type = 'button';
    node.textContent = label;
    node.addEventListener('click', () => {
      box.remove();
      action();
      field.focus();
    });
    return node;
  };
  box.append(
    text,
    button('Resume it', () => resumeKept(entry)),
    button('Start afresh', () => {}),
  );
  log.before(box);
  announcer.say(`${words} Resume it, or start afresh: the buttons are above the dialogue.`);
}

function resumeKept(entry) {
  const { game } = keeper.load(entry.id);
  if (!game) {
    keeper.forget(entry.id);
    const words = 'The kept game could not be read, so this is a new session.';
    session.dialogue.notice(words);
    announcer.say(words);
    return;
  }
  startSession(game.seed, { resumed: game.typed, how: 'kept', id: entry.id });
}

async function shareLink() {
  const current = session;
  const making = linkOf(window.location.href, { seed: current.seed, typed: current.typed });
  const { copied, link } = await copyLink(navigator.clipboard, making);
  const words = copied
    ? 'A link to this game is copied: whoever opens it plays the game again, and on from there.'
    : `This browser would not copy the link; here it is to copy: ${link}`;
  current.dialogue.notice(words);
  announcer.say(words.length > 200 ? 'This browser would not copy the link: it is in the dialogue, to copy.' : words);
  follow();
}
document.getElementById('share').addEventListener('click', () => {
  shareLink();
});

// The page's first session: a game of a link, the tab's game after a
// reload, or a new one (with the last game kept offered back).
async function begin() {
  const address = seedOfQuery(window.location.search);
  const problems = [address.problem];
  // The page came with the program's first screen, which the first
  // session takes over.
  const premade = document.getElementById('first-screen');
  let linked = null;
  try {
    linked = await gameOfLink(window.location.href);
  } catch {
    problems.push('The link’s game could not be read: nothing of it was played, and this is a new session.');
  }
  const tab = keeper.ofTab();
  const kept = reloaded() && tab && !linked ? keeper.load(tab) : { game: null, unreadable: false };
  if (linked) {
    startSession(linked.seed, { resumed: linked.typed, how: 'linked', premade });
  } else if (kept.game && address.seed === kept.game.seed) {
    startSession(kept.game.seed, { resumed: kept.game.typed, premade, id: tab });
  } else {
    startSession(address.seed === null ? newSeed() : address.seed, { premade });
    const newest = keeper.newest(tab);
    if (newest && !reloaded()) {
      offer(newest);
    }
  }
  if (kept.unreadable) {
    problems.push('The saved session could not be read, so this is a new session.');
  }
  for (const problem of problems.filter(Boolean)) {
    session.dialogue.notice(problem);
    announcer.say(problem);
  }
}
begin();
field.focus({ preventScroll: true });

// Kept for play without the network, once the program has come: the
// worker's own fetch of the site must not hold up the first session's.
if ('serviceWorker' in navigator && window.location.protocol !== 'file:') {
  Promise.all(Object.values(loadProgram()))
    .then(() => navigator.serviceWorker.register('service_worker.js'))
    .catch(() => {
      // No offline play (a private window, say): the page plays online.
    });
}
