// Tabs of the page for node: the sessions' rules (web/page/session.js)
// with the real keeper over storages in memory, a browser's locks shared
// by every tab, and a small stand-in for the program and the dialogue.
import { createKeeper } from '../../web/keeping/keeper.js';
import { createSessions } from '../../web/page/session.js';
import { memoryStorage } from './memory_storage.mjs';

// Web Locks as one browser holds them: each tab's locks go with the tab.
export function lockManager() {
  const held = new Map(); // name -> the tab holding it
  return {
    held,
    forTab() {
      const tab = {};
      return {
        request(name, options, callback) {
          if (held.has(name)) {
            return Promise.resolve(callback(null));
          }
          held.set(name, tab);
          return Promise.resolve(callback({ name })).then(() => {
            if (held.get(name) === tab) {
              held.delete(name);
            }
          });
        },
        query: async () => ({ held: [...held.keys()].map((name) => ({ name })), pending: [] }),
        // As in a browser, the locks go a moment after the tab.
        close() {
          return new Promise((resolve) => {
            setTimeout(() => {
              for (const [name, holder] of held) {
                if (holder === tab) {
                  held.delete(name);
                }
              }
              resolve();
            }, 20);
          });
        },
      };
    },
  };
}

// The program: a prompt, and for each piece it takes a line ("3" starts
// Target Practice); the end of input ends it, unless the browser's
// `endless` is set. Each run is kept, with the pieces it was given. A
// boot waits for `browser.gate`, when there is one, and fails if it does.
function program(browser) {
  return {
    async boot() {
      if (browser.gate) {
        await browser.gate;
      }
      return {
        stop() {},
        run({ seed, pieces }, { events }) {
          const run = { seed, pieces: pieces.slice(), sent: [] };
          browser.runs.push(run);
          const feed = (list) => {
            const told = [];
            for (const piece of list) {
              told.push({ typed: piece });
              if (piece === null && !browser.endless) {
                told.push({ exit: 0 });
                events(told);
                return;
              }
              const feature = piece === '3\n' ? 'Target Practice\n' : '';
              told.push({ output: `took ${JSON.stringify(piece)}\n${feature}? ` });
            }
            if (browser.askLater) {
              // The program takes its pieces, and works a while before it asks.
              events(told);
              browser.askLater.then(() => {
                browser.order.push('asked');
                events([{ waiting: true }]);
              });
              return;
            }
            told.push({ waiting: true });
            events(told);
          };
          queueMicrotask(() => {
            events([{ output: `seed ${seed}\n? ` }]);
            feed(pieces);
          });
          return {
            send(list) {
              run.sent.push(...list);
              queueMicrotask(() => feed(list));
            },
            stop() {},
          };
        },
      };
    },
  };
}

function dialogue() {
  const shown = { text: '', notices: [] };
  let turn = '';
  return {
    shown,
    output(text) {
      shown.text += text;
      turn += text;
    },
    typed(piece) {
      shown.text += piece === null ? '' : piece;
    },
    error() {},
    report() {},
    notice(text) {
      shown.notices.push(text);
    },
    endTurn() {
      const printed = turn;
      turn = '';
      return { speech: printed.trim(), question: printed.split('\n').pop(), printed };
    },
    printed: () => shown.text,
    whenShown: async () => {},
  };
}

// Lets every promise and timer the page has started run out.
export const settled = () => new Promise((resolve) => setTimeout(resolve, 5));

// One browser: its local storage, its locks, the seeds it draws in turn.
export function browser() {
  return {
    local: memoryStorage(),
    locks: lockManager(),
    runs: [],
    order: [],
    seeds: ['1000', '1001', '1002', '1003', '1004'],
  };
}

// A tab of `world` at `address` (its query and fragment), come to by
// `navigation`; `tabStorage` is its session storage (a copy of another
// tab's, for a duplicated one).
export async function openTab(world, { address = '', navigation = 'navigate', tabStorage = memoryStorage() } = {}) {
  const locks = world.locks.forTab();
  const tab = { said: [], offers: [], told: [], field: '', fieldSets: 0, question: '', tabStorage, locks };
  const view = {
    reset(seed) {
      tab.seed = seed;
      tab.dialogue = dialogue();
      return tab.dialogue;
    },
    loaded() {},
    question(text) {
      tab.question = text;
    },
    say(words) {
      if (words) {
        tab.said.push(words);
      }
    },
    follow() {},
    report: () => null,
    // The sound of each shot as the session sets it, and whether each
    // turn's events were new (heard) or a session's picking up again.
    sound(on) {
      tab.sound = on;
    },
    told(heard) {
      tab.told.push(heard);
    },
    offer(words, resume) {
      tab.offers.push({ words, resume });
    },
    field: () => tab.field,
    setField(text) {
      tab.field = text;
      tab.fieldSets += 1;
    },
  };
  let seeds = 0;
  const keeper = createKeeper({
    local: world.local,
    tab: tabStorage,
    locks,
    onTrouble: (words) => {
      tab.sessions.current().dialogue.notice(words);
      view.say(words);
    },
    wait: (ms) => new Promise((resolve) => setTimeout(resolve, world.slowLocks ? ms : 10)),
  });
  tab.keeper = keeper;
  tab.sessions = createSessions({
    view,
    program: program(world),
    keeper,
    newSeed: () => world.seeds[seeds++ % world.seeds.length],
  });
  tab.current = () => tab.sessions.current();
  tab.type = async (text) => {
    tab.sessions.type(text);
    await settled();
  };
  tab.notices = () => tab.current().dialogue.shown.notices;
  // The tab closed, or about to load anew: its locks go, a moment later.
  tab.close = () => locks.close();
  const url = new URL(`https://example.org/skyquell/${address}`);
  await tab.sessions.begin({ search: url.search, href: url.href, navigation });
  await settled();
  return tab;
}

// The tab loaded anew: the same session storage, its locks let go first.
// The new page comes `gap` ms after the old one went.
export async function reload(world, tab, navigation = 'reload', gap = 0) {
  tab.keeper.leave();
  tab.close();
  await new Promise((resolve) => setTimeout(resolve, gap));
  const address = `?seed=${tab.current().seed}`;
  return openTab(world, { address, navigation, tabStorage: tab.tabStorage });
}

// A copy of a tab's session storage, as duplicating a tab or window.open makes.
export function copied(storage) {
  const copy = memoryStorage();
  for (const [key, value] of storage.items) {
    copy.items.set(key, value);
  }
  return copy;
}
