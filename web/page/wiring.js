// The page around its sessions (session.js): the dialogue, the answer
// field and its keys, the buttons, the address, the program's worker and
// the browser's storage, handed to the sessions' rules when the page
// starts. Everything the program computes and prints comes from the
// compiled module, which runs a session in a worker (session_worker.js);
// the dialogue shows it (dialogue.js), a screen reader is told of it
// (announce.js), and the pictures draw what it reports (pictures.js), with
// a tone for each shot as it lands when the player turns it on
// (shot_sound.js).
import { createAnnouncer } from './announce.js';
import { createDialogue } from './dialogue.js';
import { copyLink } from '../keeping/copy_link.js';
import { createKeeper } from '../keeping/keeper.js';
import { linkOf } from '../keeping/link.js';
import { loadProgram } from '../program/program.js';
import { publish } from './api.js';
import { createSessions } from './session.js';

// Pieces the page sends the worker in one message at most: a replay of a
// million answers goes in many.
export const piecesPerMessage = 10000;

const attempt = (work) => {
  try {
    return work();
  } catch {
    return null;
  }
};

// The program's worker, booting on its script while the program is still
// coming. The pictures come after the program and do not hold it up: what
// a game reports before they are here is drawn once they are.
function programOf(win, { attachPictures, noPictures }) {
  return {
    async boot() {
      const { module, script, pictures } = loadProgram();
      // Without them (the network is gone) the dialogue is whole; the next
      // session tries again.
      pictures.then(attachPictures).catch(noPictures);
      const worker = new win.Worker(await script);
      let compiled = null;
      try {
        compiled = await module;
      } catch (error) {
        worker.terminate();
        throw error;
      }
      return {
        stop: () => worker.terminate(),
        run({ seed, pieces }, { events, failed }) {
          worker.onmessage = ({ data }) => events(data);
          worker.onerror = failed;
          for (let start = 0; start < pieces.length; start += piecesPerMessage) {
            worker.postMessage({ send: pieces.slice(start, start + piecesPerMessage) });
          }
          worker.postMessage({ start: { module: compiled, seed } });
          return { send: (list) => worker.postMessage({ send: list }), stop: () => worker.terminate() };
        },
      };
    },
  };
}

// The page follows the dialogue's end unless the player has scrolled back
// to read; it keeps to the end when the window shrinks, as it does when a
// phone's keyboard opens. On a narrow screen the pictures come after the
// dialogue, and following it must not scroll the field away.
function follower(win, dialogueBox) {
  const dialogueEnd = () => dialogueBox.getBoundingClientRect().bottom + win.scrollY;
  const nearBottom = () => win.innerHeight + win.scrollY >= dialogueEnd() - 40;
  const toBottom = () => win.scrollTo(0, dialogueEnd() - win.innerHeight);
  let following = true;
  let pending = false;
  win.addEventListener('scroll', () => {
    if (!pending) {
      following = nearBottom();
    }
  });
  win.addEventListener('resize', () => {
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
    if (pending) {
      return;
    }
    // Blocks coming into view are laid out only then, and may turn out
    // taller than guessed: the end is sought again until it holds still.
    pending = true;
    let tries = 0;
    const check = () => {
      const end = dialogueEnd();
      win.requestAnimationFrame(() => {
        tries += 1;
        if (dialogueEnd() !== end && tries < 10) {
          toBottom();
          check();
        } else {
          pending = false;
        }
      });
    };
    check();
  }
  async function settled() {
    while (pending) {
      await new Promise((resolve) => win.requestAnimationFrame(resolve));
    }
  }
  return { follow, settled };
}

// The offer of a kept game, above the dialogue.
function offerBox(doc, log, field, words, resume) {
  const box = doc.createElement('div');
  box.className = 'notice offer';
  box.setAttribute('role', 'group');
  box.setAttribute('aria-label', 'Your last game');
  const text = doc.createElement('p');
  text.textContent = words;
  const button = (label, action) => {
    const node = doc.createElement('button');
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
    button('Resume it', resume),
    button('Start afresh', () => {}),
  );
  log.before(box);
}

function navigationOf(win) {
  const [navigation] = win.performance.getEntriesByType('navigation');
  return navigation ? navigation.type : 'navigate';
}

function newSeed(win) {
  return String(win.crypto.getRandomValues(new Uint32Array(1))[0]);
}

export function startPage(win) {
  const doc = win.document;
  const log = doc.getElementById('log');
  const field = doc.getElementById('answer');
  const question = doc.getElementById('question');
  const seedLink = doc.getElementById('seed');
  const announcer = createAnnouncer(doc.getElementById('spoken'));
  // Shown where the dialogue will be until the program prints.
  const loadingNotice = log.querySelector('.loading');
  const { follow, settled } = follower(win, doc.getElementById('dialogue'));
  let pictures = null;
  // What the session reported before the pictures came, drawn when they
  // do; null once they could not come, so that nothing is kept for them.
  let reportsBefore = [];
  // The sound of each shot, once it has come with the pictures; whether
  // the session has it on; and the turn's newest shot that landed.
  let shotSound = null;
  let soundOn = false;
  let landing = null;

  function showSeed(seed) {
    const url = new URL(win.location.href);
    url.search = `?seed=${seed}`;
    seedLink.textContent = `Seed ${seed}`;
    seedLink.href = url.search;
    url.hash = '';
    win.history.replaceState(null, '', url);
  }

  const view = {
    reset(seed, premade) {
      const dialogue = createDialogue(log, premade);
      showSeed(seed);
      log.replaceChildren(...(premade ? [premade] : []), loadingNotice);
      announcer.clear();
      field.value = '';
      question.textContent = 'The question';
      if (pictures) {
        pictures.clear();
        shotSound.clear();
      }
      reportsBefore = [];
      landing = null;
      doc.dispatchEvent(new win.CustomEvent('skyquell-session', { detail: { seed } }));
      return dialogue;
    },
    loaded: () => loadingNotice.remove(),
    question: (text) => {
      question.textContent = text;
    },
    say: (words) => announcer.say(words),
    follow,
    sound(on) {
      soundOn = on;
      if (shotSound) {
        shotSound.set(on);
      }
    },
    report(report) {
      if (!pictures) {
        reportsBefore?.push(report);
        return null;
      }
      landing = shotSound.take(report) || landing;
      return pictures.take(report);
    },
    told(heard) {
      if (heard && shotSound) {
        shotSound.play(landing);
      }
      landing = null;
    },
    offer(words, resume) {
      offerBox(doc, log, field, words, resume);
      announcer.say(`${words} Resume it, or start afresh: the buttons are above the dialogue.`);
    },
    field: () => field.value,
    setField(text) {
      field.value = text;
      field.setSelectionRange(text.length, text.length);
    },
  };

  let sessions = null;
  const keeper = createKeeper({
    local: attempt(() => win.localStorage),
    tab: attempt(() => win.sessionStorage),
    locks: (win.navigator && win.navigator.locks) || null,
    onTrouble(words) {
      const current = sessions && sessions.current();
      if (current) {
        current.dialogue.notice(words);
        announcer.say(words);
      }
    },
  });
  const attachPictures = ({ attachPictures: attach, attachShotSound }) => {
    const container = doc.getElementById('pictures');
    pictures = pictures || attach(container);
    if (!shotSound) {
      shotSound = attachShotSound(container, { changed: (on) => sessions.setSound(on) });
      shotSound.set(soundOn);
    }
    // Drawn, not heard: those shots landed before there was a sound to play.
    for (const report of reportsBefore ?? []) {
      shotSound.take(report);
      pictures.take(report);
    }
    reportsBefore = [];
  };
  const noPictures = () => {
    reportsBefore = null;
  };
  win.addEventListener('pagehide', () => keeper.leave());
  sessions = createSessions({
    view,
    program: programOf(win, { attachPictures, noPictures }),
    keeper,
    newSeed: () => newSeed(win),
  });
  publish(win, sessions, { settled, focus: () => field.focus() });

  doc.getElementById('ask').addEventListener('submit', (event) => {
    event.preventDefault();
    sessions.sendField('send');
  });
  field.addEventListener('keydown', (event) => {
    // Keys that compose a character (an input method's) are the browser's.
    const plain = !event.altKey && !event.metaKey && !event.shiftKey && !event.isComposing;
    const key = event.key.toLowerCase();
    if (plain && event.ctrlKey && key === 'd') {
      event.preventDefault();
      sessions.sendField('end');
    } else if (plain && event.ctrlKey && key === 'z' && field.value === '') {
      // With nothing typed there is nothing for the field to undo.
      event.preventDefault();
      sessions.takeBack();
      field.focus();
    } else if (plain && !event.ctrlKey && (event.key === 'ArrowUp' || event.key === 'ArrowDown')) {
      event.preventDefault();
      sessions.recall(event.key === 'ArrowUp' ? -1 : 1);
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
    sessions.type(text);
    field.value += after;
  });
  doc.getElementById('restart').addEventListener('click', () => {
    sessions.restart();
    field.focus();
  });
  doc.getElementById('take-back').addEventListener('click', () => {
    sessions.takeBack();
    field.focus();
  });

  function saveTranscript() {
    const current = sessions.current();
    const link = doc.createElement('a');
    link.href = URL.createObjectURL(
      new Blob(current ? current.dialogue.transcriptParts() : [], { type: 'text/plain' }),
    );
    link.download = `skyquell-seed-${current ? current.seed : 'none'}.txt`;
    doc.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
  }
  doc.getElementById('save').addEventListener('click', saveTranscript);

  async function shareLink() {
    const current = sessions.current();
    const making = linkOf(win.location.href, { seed: current.seed, typed: current.typed });
    const { copied, link } = await copyLink(win.navigator.clipboard, making);
    const words = copied
      ? 'A link to this game is copied: whoever opens it plays the game again, and on from there.'
      : `This browser would not copy the link; here it is to copy: ${link}`;
    current.dialogue.notice(words);
    announcer.say(words.length > 200 ? 'This browser would not copy the link: it is in the dialogue, to copy.' : words);
    follow();
  }
  doc.getElementById('share').addEventListener('click', () => {
    shareLink();
  });

  // The page came with the program's first screen, which the first
  // session takes over.
  sessions.begin({
    search: win.location.search,
    href: win.location.href,
    premade: doc.getElementById('first-screen'),
    navigation: navigationOf(win),
  });
  field.focus({ preventScroll: true });

  // Kept for play without the network, once the program has come: the
  // worker's own fetch of the site must not hold up the first session's.
  if ('serviceWorker' in win.navigator && win.location.protocol !== 'file:') {
    Promise.all(Object.values(loadProgram()))
      .then(() => win.navigator.serviceWorker.register('service_worker.js'))
      .catch(() => {
        // No offline play (a private window, say): the page plays online.
      });
  }
}
