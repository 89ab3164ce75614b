// Keeping games between loads of the page: each tab plays one game, named
// by an id the tab remembers (so that a reload finds it), and the games
// themselves are kept in the browser's local storage, a few at most, so
// that the next visit can offer the last one back.
//
//   const keeper = createKeeper(onTrouble);   // onTrouble(words), once
//   keeper.newId();
//   keeper.save(id, game, title, from);       // game: { seed, typed }; as shelf.save
//   keeper.ofTab();                           // the tab's game id, or null
//   keeper.newest(except);                    // the newest other kept game
//   keeper.load(id), keeper.forget(id)
import { createShelf } from './storage.js';

const tabKey = 'skyquell-tab';

const attempt = (work, otherwise) => {
  try {
    return work();
  } catch {
    return otherwise;
  }
};

export function createKeeper(onTrouble) {
  const shelf = attempt(() => createShelf(window.localStorage), null);
  let troubled = false;

  function trouble() {
    if (!troubled) {
      troubled = true;
      onTrouble(
        'This browser will not keep the game (its storage is full, or turned off): it goes on, ' +
          'but a reload or a later visit cannot bring it back.',
      );
    }
  }

  function save(id, game, title, from) {
    try {
      shelf.save(id, game, title, from);
      window.sessionStorage.setItem(tabKey, id);
    } catch {
      trouble();
    }
  }

  return {
    newId: () => Array.from(crypto.getRandomValues(new Uint8Array(8)), (b) => b.toString(16).padStart(2, '0')).join(''),
    save,
    ofTab: () => attempt(() => window.sessionStorage.getItem(tabKey), null),
    newest: (except) => (shelf ? shelf.list().find((entry) => entry.id !== except && entry.count > 0) || null : null),
    load: (id) => attempt(() => shelf.load(id), { game: null, unreadable: true }),
    forget: (id) => attempt(() => shelf.forget(id), undefined),
  };
}
