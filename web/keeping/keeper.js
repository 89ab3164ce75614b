// Keeping games between loads of the page. Each tab plays one game, named
// by an id the tab remembers in its session storage (so that a reload
// finds it); the games are on the shelf in local storage (shelf.js). A
// tab holds a lock named after the game it plays (the Web Locks API) for
// as long as it plays it, so that every tab knows which games are open:
// none is pushed off the shelf, and no two tabs write into one. A tab
// copied from another (its session storage copied with it) finds the game
// held, and plays a copy of its own.
//
//   const keeper = createKeeper({ local, tab, locks, onTrouble });
//     // local, tab: the Storage of the shelf and of the tab's id (null: none)
//     // locks: a LockManager (null: none); onTrouble(words), said once
//   keeper.newId();
//   await keeper.hold(id);                    // true: the tab plays it; false: another tab does
//   keeper.leave();                           // the page goes: the tab's next page takes its game
//   keeper.save(id, game, title, from);       // as shelf.save, and the game is the tab's;
//                                             // false: refused. The full shelf tidied after
//   keeper.ofTab();                           // the tab's game id, or null
//   keeper.newest(except);                    // the newest other kept game
//   keeper.load(id), keeper.forget(id)
import { createShelf } from './shelf.js';

const tabKey = 'skyquell-tab';
const lockPrefix = 'skyquell-game-';
// The game this tab's page let go of as it went (a reload): the next page
// of the tab may start before the lock is free, and asks for it a few
// times before it takes it as another tab's. A tab copied from a playing
// one has no such mark, and asks once: were it to wait, it could take the
// game from under the tab it came from as that one reloads.
const leftKey = 'skyquell-left';
const lockTries = 10;
const lockPause = 100; // ms

const attempt = (work, otherwise) => {
  try {
    return work();
  } catch {
    return otherwise;
  }
};

const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The lock on game `id`, held until `release()`; null when another holds it.
async function takeLock(locks, id, wait, tries) {
  for (let tried = 0; tried < tries; tried += 1) {
    let release = null;
    const kept = new Promise((resolve) => {
      release = resolve;
    });
    const granted = await new Promise((resolve) => {
      locks.request(`${lockPrefix}${id}`, { ifAvailable: true }, (lock) => {
        resolve(Boolean(lock));
        return lock ? kept : null;
      });
    });
    if (granted) {
      return release;
    }
    if (tried + 1 < tries) {
      await wait(lockPause);
    }
  }
  return null;
}

export function createKeeper({ local, tab, locks = null, onTrouble, wait = pause, random = crypto }) {
  const shelf = local ? createShelf(local) : null;
  let troubled = false;
  // The game this tab holds, and how it lets go of it.
  let held = { id: null, release: () => {} };

  function trouble() {
    if (!troubled) {
      troubled = true;
      onTrouble(
        'This browser will not keep the game (its storage is full, or turned off): it goes on, ' +
          'but a reload or a later visit cannot bring it back.',
      );
    }
  }

  async function hold(id) {
    if (held.id === id) {
      return true;
    }
    held.release();
    held = { id, release: () => {} };
    const handed = attempt(() => tab.getItem(leftKey), null) === id;
    attempt(() => tab.removeItem(leftKey));
    const release = locks ? await takeLock(locks, id, wait, handed ? lockTries : 1) : () => {};
    if (held.id !== id) {
      // Another game was taken up meanwhile.
      (release || (() => {}))();
      return false;
    }
    if (!release) {
      held = { id: null, release: () => {} };
      return false;
    }
    held.release = release;
    return true;
  }

  // The games open in some tab: held, or asked for.
  async function openGames() {
    const open = new Set([held.id]);
    if (locks) {
      const { held: holding = [], pending = [] } = await locks.query();
      for (const { name } of [...holding, ...pending]) {
        if (name && name.startsWith(lockPrefix)) {
          open.add(name.slice(lockPrefix.length));
        }
      }
    }
    return open;
  }

  async function tidy() {
    const open = await openGames().catch(() => null);
    if (open) {
      attempt(() => shelf.evict(open));
    }
  }

  function save(id, game, title, from) {
    try {
      shelf.save(id, game, title, from);
    } catch {
      trouble();
      return false;
    }
    attempt(() => tab.setItem(tabKey, id));
    tidy();
    return true;
  }

  // The page goes (pagehide): the next page of this tab may take its game.
  function leave() {
    if (held.id) {
      attempt(() => tab.setItem(leftKey, held.id));
    }
  }

  return {
    leave,
    newId: () => Array.from(random.getRandomValues(new Uint8Array(8)), (b) => b.toString(16).padStart(2, '0')).join(''),
    hold,
    save,
    ofTab: () => attempt(() => tab.getItem(tabKey), null),
    newest: (except) =>
      shelf ? attempt(() => shelf.list(), []).find((entry) => entry.id !== except && entry.count > 0) || null : null,
    load: (id) => attempt(() => shelf.load(id), { game: null, unreadable: true }),
    forget: (id) => attempt(() => shelf.forget(id), undefined),
  };
}
