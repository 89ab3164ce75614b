// The page's sessions, with no page around them: a session's answers and
// the end of its input, the answer taken back, its end and what Enter does
// after it, keeping it and resuming it, the game of a link, and the
// notices. What it shows, the program it runs and where it keeps games
// are passed in:
//
//   const sessions = createSessions({ view, program, keeper, newSeed });
//   await sessions.begin({ search, href, premade, navigation });   // navigation: how the page came
//                                     // ('navigate', 'reload', 'back_forward'...)
//   sessions.sendField('send' | 'end');   // Enter, Ctrl-D
//   sessions.type(text); sessions.takeBack(); sessions.recall(-1 | 1);
//   sessions.restart();                   // a new session on a new seed
//   sessions.setSound(on);                // the player turned the sound of each shot on or off
//   sessions.current();                   // the session: { seed, typed, dialogue, ended, sound, ... }
//
// view: reset(seed, premade) → a dialogue (dialogue.js) for a new session;
//   sound(on), the session's sound of each shot; loaded(); question(text);
//   say(words); follow(); report(report) → news; told(heard), a turn over
//   (heard: its events are new, not those of a session picking up again);
//   offer(words, resume); field() → text; setField(text)
// program: boot() → a promise of { run({ seed, pieces }, { events, failed }), stop() };
//   run gives { send(pieces), stop() }, and events(list) takes the
//   worker's events (session_worker.js) in order
// keeper: as keeping/keeper.js
import { gameOfLink } from '../keeping/link.js';
import { seedOfQuery } from '../keeping/seed.js';
import { featureAfter, keysOf, remember } from './text.js';

// What is said in place of the history when a session picks up again.
export const resumedWords = {
  reloaded: 'Session resumed.',
  'taken back': 'Your last answer was taken back.',
  kept: 'Your game is resumed.',
  linked: 'The game of the link is played again; play on from here.',
};

export const notices = {
  ended: 'The session has ended.',
  stopped: 'The program stopped with an error.',
  afterEnd:
    'To play on from before your last answer, take it back (Control Z, or the button ' +
    '“Take back”); or start a new session with the button “New session”.',
  noTakeBack: 'There is no answer to take back.',
  badLink: 'The link’s game could not be read: nothing of it was played, and this is a new session.',
  badSaved: 'The saved session could not be read, so this is a new session.',
  badKept: 'The kept game could not be read, so this is a new session.',
};

// The ways of coming to the page that bring the tab's own game back: a
// reload, and back or forward to it.
export const resumingNavigations = new Set(['reload', 'back_forward']);

export const offerWords = (entry) =>
  `Your last game is kept: ${entry.title}, seed ${entry.seed}, ` +
  `${entry.count} answer${entry.count === 1 ? '' : 's'}.`;

export function createSessions({ view, program, keeper, newSeed }) {
  let session = null;

  function notice(words) {
    session.dialogue.notice(words);
    view.say(words);
  }

  // A game with no answer yet is not worth keeping, unless it replaces one
  // kept (an answer taken back). Saving waits for the end of the task, so
  // that a pasted script is saved once, not once a line, and until the tab
  // holds the game. What a refused save did not keep is saved again next
  // time.
  function save(current) {
    if (current.savePending) {
      return;
    }
    current.savePending = true;
    current.held.then(() => write(current));
  }

  function write(current) {
    if (!current.savePending) {
      return;
    }
    current.savePending = false;
    if (!current.typed.length && !current.replaces) {
      return;
    }
    const saving = current.typed.length;
    const game = { seed: current.seed, typed: current.typed, sound: current.sound };
    if (keeper.save(current.id, game, current.title, current.saved)) {
      current.saved = saving;
    }
  }

  // A session of `seed`; `resumed` are the pieces typed so far, which the
  // program takes again before it waits, and `how` says why they are there
  // (a key of resumedWords). `premade` is the first screen the page came
  // with; `id` names the game where it is kept; `sound` is whether the
  // sound of each shot is on, kept with the game.
  function start(
    seed,
    { resumed = [], how = 'reloaded', premade = null, id = keeper.newId(), replaces = false, sound = false } = {},
  ) {
    if (session && session.worker) {
      session.worker.stop();
    }
    const current = {
      id,
      seed,
      title: 'the main menu', // what is being played, as the game is offered back
      saved: 0, // pieces kept in the browser's storage
      savePending: false,
      replaces, // a game kept before, which even no answer replaces
      held: null, // resolves once the tab holds the game it saves
      outbox: [], // pieces for the program at the end of the task
      typed: resumed.slice(), // every piece sent this session, null for the end of input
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
      dialogue: null,
      news: null, // the pictures' newest event of the turn
      sound,
      resuming: resumed.length ? how : null,
      waiters: [], // resolved when it next waits, or ends
    };
    session = current;
    // Its saves wait until the tab holds the game; a game another tab
    // holds is played here as a copy of this tab's own.
    current.held = keeper.hold(id).then((own) => {
      if (!own) {
        current.id = keeper.newId();
        current.replaces = false;
        keeper.hold(current.id);
      }
    });
    current.dialogue = view.reset(seed, premade);
    view.sound(sound);
    save(current);
    run(current).catch((error) => finish(current, `The program could not start: ${error.message || error}.`));
    return current;
  }

  // The session's program, once it has loaded. The pieces typed so far
  // come with the start, so that the program takes them all before it
  // first waits.
  async function run(current) {
    const booted = await program.boot();
    if (session !== current) {
      booted.stop();
      return;
    }
    current.worker = booted.run(
      { seed: current.seed, pieces: current.typed },
      {
        events(list) {
          if (session === current) {
            list.forEach((event) => take(current, event));
            view.follow();
          }
        },
        failed: () => finish(current, notices.stopped),
      },
    );
    current.sent = current.typed.length;
  }

  // The pieces sent in one task go to the program together, so that a
  // pasted script is taken without the program waiting between its lines.
  function post(current, piece) {
    current.sent += 1;
    current.asked = false;
    if (!current.outbox.length) {
      queueMicrotask(() => {
        current.worker.send(current.outbox);
        current.outbox = [];
      });
    }
    current.outbox.push(piece);
  }

  // One event of the program's session, as the worker tells them in order.
  function take(current, event) {
    const { dialogue } = current;
    if ('output' in event) {
      view.loaded();
      dialogue.output(event.output);
    } else if ('typed' in event) {
      current.taken += 1;
      dialogue.typed(event.typed);
    } else if ('error' in event) {
      dialogue.error(event.error);
    } else if ('report' in event) {
      dialogue.report(event.report);
      current.news = view.report(event.report) || current.news;
    } else if (event.waiting) {
      current.asked = true;
      waitForAnswer(current);
    } else if ('exit' in event) {
      finish(current, notices.ended);
    } else if ('abort' in event) {
      finish(current, notices.stopped);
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
      save(current);
    }
    view.question(turn.question || 'The question');
    view.told(!current.resuming);
    if (current.resuming) {
      view.say(`${resumedWords[current.resuming]} ${turn.question}`);
      current.resuming = null;
    } else {
      view.say(turn.speech);
      view.say(current.news);
    }
    current.news = null;
    current.waiters.splice(0).forEach((resolve) => resolve());
  }

  function finish(current, message) {
    if (current.ended || session !== current) {
      return;
    }
    current.ended = true;
    current.asked = false;
    view.loaded();
    const turn = current.dialogue.endTurn();
    const words = `${message} ${notices.afterEnd}`;
    current.dialogue.notice(words);
    view.question(message);
    view.told(!current.resuming);
    if (!current.resuming) {
      view.say(turn.speech);
      view.say(current.news);
    }
    view.say(words);
    view.follow();
    current.waiters.splice(0).forEach((resolve) => resolve());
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
        current.dialogue.notice(notices.afterEnd);
        current.reminded = true;
        view.follow();
      }
      view.say(notices.afterEnd);
      return;
    }
    if (current.inputEnded) {
      return;
    }
    const text = view.field();
    view.setField('');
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
      view.say(notices.noTakeBack);
      return;
    }
    const { history } = current;
    start(current.seed, {
      resumed: current.typed.slice(0, -1),
      how: 'taken back',
      id: current.id,
      replaces: true,
      sound: current.sound,
    });
    session.history = history;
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
      current.draft = view.field();
      current.recalled = history.length;
    }
    const position = Math.min(Math.max(current.recalled + step, 0), history.length);
    current.recalled = position;
    view.setField(position === history.length ? current.draft : history[position]);
    if (position === history.length) {
      current.recalled = null;
    }
  }

  // Text as keys (see keysOf).
  function type(text) {
    for (const key of keysOf(text)) {
      if (key === 'send' || key === 'end') {
        sendField(key);
      } else if (key === 'erase') {
        view.setField(Array.from(view.field()).slice(0, -1).join(''));
      } else {
        view.setField(view.field() + key);
      }
    }
  }

  // A kept game taken up again: by this tab, or, when another tab plays it,
  // as a copy of this tab's own (see start).
  function resumeKept(entry) {
    const { game } = keeper.load(entry.id);
    if (!game) {
      keeper.forget(entry.id);
      notice(notices.badKept);
      return;
    }
    start(game.seed, { resumed: game.typed, how: 'kept', id: entry.id, sound: game.sound === true });
  }

  // The page's first session: a game of a link, the tab's game after a
  // reload, or a new one (with the last game kept offered back).
  async function begin({ search, href, premade = null, navigation = 'navigate' }) {
    const reloaded = resumingNavigations.has(navigation);
    const address = seedOfQuery(search);
    const problems = [address.problem];
    let linked = null;
    try {
      linked = await gameOfLink(href);
    } catch {
      problems.push(notices.badLink);
    }
    const tab = keeper.ofTab();
    const kept = reloaded && tab && !linked ? keeper.load(tab) : { game: null, unreadable: false };
    if (linked) {
      start(linked.seed, { resumed: linked.typed, how: 'linked', premade });
    } else if (kept.game && address.seed === kept.game.seed) {
      // A tab copied from one that plays the game plays a copy (see start).
      start(kept.game.seed, { resumed: kept.game.typed, premade, id: tab, sound: kept.game.sound === true });
    } else {
      start(address.seed === null ? newSeed() : address.seed, { premade });
      const newest = keeper.newest(tab);
      if (newest && !reloaded) {
        view.offer(offerWords(newest), () => resumeKept(newest));
      }
    }
    if (kept.unreadable) {
      problems.push(notices.badSaved);
    }
    problems.filter(Boolean).forEach(notice);
  }

  return {
    begin,
    sendField,
    type,
    takeBack,
    recall,
    // A new session keeps the sound as the player set it on this page.
    restart: () => start(newSeed(), { sound: Boolean(session && session.sound) }),
    setSound(on) {
      if (session) {
        session.sound = on;
        save(session);
      }
    },
    current: () => session,
    // Resolves once the session next waits for an answer, or has ended.
    whenWaiting() {
      const current = session;
      if (!current || current.ended || (current.asked && current.taken === current.sent)) {
        return Promise.resolve();
      }
      return new Promise((resolve) => current.waiters.push(resolve));
    },
  };
}
