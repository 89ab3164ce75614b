// The page's side of the program: sessions (their start, end, resumption
// and the answer taken back), the answer field and its keys. Everything
// the program computes and prints comes from the compiled module, which
// runs a session in a worker (session_worker.js); the dialogue shows it
// (dialogue.js), a screen reader is told of it (announce.js), and the
// pictures draw what it reports (pictures.js).
import { createAnnouncer } from './announce.js';
import { createDialogue } from './dialogue.js';
import { keysOf, remember, savedSessionOf, seedOfQuery } from './text.js';

const savedSessionKey = 'skyquell-session';

document.documentElement.classList.add('scripted');
const log = document.getElementById('log');
const seedLink = document.getElementById('seed');
const form = document.getElementById('ask');
const field = document.getElementById('answer');
const question = document.getElementById('question');
const pictures = window.skyquellPictures.attach(document.getElementById('pictures'));
const announcer = createAnnouncer(document.getElementById('spoken'));
// Shown where the dialogue will be until the program prints.
const loadingNotice = log.querySelector('.loading');

// ---- The program ----

// The program's download waits for the page's first paint: on a slow line
// the page and its introduction then show without sharing the line with
// the program. A page that is not being painted (a tab in the background)
// loads at once.
function afterFirstPaint() {
  return new Promise((resolve) => {
    const watchable = typeof PerformanceObserver === 'function' &&
      (PerformanceObserver.supportedEntryTypes || []).includes('paint');
    if (!watchable || document.visibilityState !== 'visible' || performance.getEntriesByType('paint').length) {
      resolve();
      return;
    }
    const observer = new PerformanceObserver(() => {
      observer.disconnect();
      resolve();
    });
    observer.observe({ type: 'paint' });
  });
}

async function fetched(name) {
  const response = await fetch(name);
  if (!response.ok) {
    throw new Error(`${name}: ${response.status}`);
  }
  return response;
}

async function compileModule() {
  const response = await fetched('skyquell.wasm');
  // A server that does not call .wasm application/wasm cannot stream.
  const fallback = response.clone();
  return WebAssembly.compileStreaming(response).catch(async () =>
    WebAssembly.compile(await fallback.arrayBuffer()));
}

// The worker's script: the module's loader and the session around it, as
// one text that a new session starts from without the network.
async function workerScript() {
  const texts = await Promise.all(['skyquell.js', 'session_worker.js'].map(async (name) =>
    (await fetched(name)).text()));
  return URL.createObjectURL(new Blob([texts.join('\n')], { type: 'text/javascript' }));
}

// The compiled program, kept after the first load so that a new session
// needs no network.
let program = null;
function loadProgram() {
  if (!program) {
    program = afterFirstPaint()
      .then(() => Promise.all([compileModule(), workerScript()]))
      .then(([module, script]) => ({ module, script }));
    program.catch(() => {
      program = null;
    });
  }
  return program;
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
  window.history.replaceState(null, '', url);
}

// ---- What a reload resumes: the seed and the answers typed so far ----

// The saved session; `unreadable` when something is saved that is not one.
function loadSaved() {
  let text = null;
  try {
    text = window.sessionStorage.getItem(savedSessionKey);
  } catch {
    return { saved: null, unreadable: false };
  }
  const saved = text === null ? null : savedSessionOf(text);
  return { saved, unreadable: text !== null && saved === null };
}

function save(current) {
  try {
    window.sessionStorage.setItem(savedSessionKey, JSON.stringify({ seed: current.seed, typed: current.typed }));
  } catch {
    // No storage, or too much typed: a reload then starts the seed afresh.
  }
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
// phone's keyboard opens. It looks once a frame, however much came.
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
  if (followPending || !(following || nearBottom())) {
    return;
  }
  followPending = true;
  // Blocks coming into view are laid out only then, and may turn out taller
  // than guessed: the end is sought again until it holds still.
  let tries = 0;
  const seek = () => {
    const end = dialogueEnd();
    toBottom();
    following = true;
    requestAnimationFrame(() => {
      tries += 1;
      if (dialogueEnd() !== end && tries < 10) {
        seek();
      } else {
        followPending = false;
      }
    });
  };
  requestAnimationFrame(seek);
}

// ---- Sessions ----

let session = null;

// What is said in place of the history when a session picks up again.
const resumedWords = {
  reloaded: 'Session resumed.',
  'taken back': 'Your last answer was taken back.',
};

// A session of `seed`; `resumed` are the pieces typed so far, which the
// program takes again before it waits, and `how` says why they are there.
function startSession(seed, resumed = [], how = null) {
  if (session && session.worker) {
    session.worker.terminate();
  }
  const current = {
    seed,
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
    dialogue: createDialogue(log),
    news: null, // the pictures' newest event of the turn
    resuming: resumed.length ? how || 'reloaded' : null,
    drawnWaiters: [],
  };
  session = current;
  showSeed(seed);
  save(current);
  log.replaceChildren(loadingNotice);
  announcer.clear();
  form.hidden = false;
  field.value = '';
  question.textContent = 'The question';
  pictures.clear();
  document.dispatchEvent(new CustomEvent('skyquell-session', { detail: { seed } }));

  loadProgram()
    .then(({ module, script }) => {
      if (session !== current) {
        return;
      }
      const worker = new Worker(script);
      current.worker = worker;
      worker.onmessage = ({ data }) => {
        if (session === current) {
          data.forEach((event) => take(current, event));
          follow();
        }
      };
      worker.onerror = () => finish(current, 'The program stopped with an error.');
      // The pieces typed so far come with the start, so that the program
      // takes them all before it first waits.
      worker.postMessage({ start: { module, seed, pieces: current.typed } });
      current.sent = current.typed.length;
    })
    .catch((error) => finish(current, `The program could not start: ${error.message || error}.`));
}

function post(current, piece) {
  current.sent += 1;
  current.asked = false;
  current.worker.postMessage({ send: piece });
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
    current.news = pictures.take(event.report) || current.news;
  } else if (event.waiting) {
    current.asked = true;
    waitForAnswer(current);
  } else if ('exit' in event) {
    finish(current, 'The session has ended.');
  } else if ('abort' in event) {
    finish(current, 'The program stopped with an error.');
  }
}

// The turn is over: the question names the field, a screen reader hears
// what was new (or, when a session picks up again, where it stands).
function waitForAnswer(current) {
  const turn = current.dialogue.endTurn();
  question.textContent = turn.question || 'The question';
  if (current.resuming) {
    announcer.say(`${resumedWords[current.resuming]} ${turn.question}`);
    current.resuming = null;
  } else {
    announcer.say(turn.speech);
    announcer.say(current.news);
  }
  current.news = null;
  current.drawnWaiters.splice(0).forEach((resolve) => resolve());
}

const afterEnd = 'To play on from before your last answer, take it back (Control Z, or the button ' +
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
  save(current);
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
  startSession(current.seed, current.typed.slice(0, -1), 'taken back');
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

const address = seedOfQuery(window.location.search);
const { saved, unreadable } = reloaded() ? loadSaved() : { saved: null, unreadable: false };
if (address.seed !== null && saved && saved.seed === address.seed) {
  startSession(address.seed, saved.typed);
} else {
  startSession(address.seed === null ? newSeed() : address.seed);
}
for (const problem of [address.problem,
  unreadable && 'The saved session could not be read, so this is a new session.']) {
  if (problem) {
    session.dialogue.notice(problem);
    announcer.say(problem);
  }
}
field.focus({ preventScroll: true });
