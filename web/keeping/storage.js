// Where a game is kept between loads of the page: its seed and every piece
// typed (null for the end of input). The pieces are kept in chunks of a few
// hundred, so that saving after an answer writes the chunk it falls in, not
// the whole game.
//
//   const store = createGameStore(window.sessionStorage, 'skyquell-session');
//   store.saveAll(game);      // { seed, typed }: every chunk
//   store.saveFrom(game, n);  // pieces n on: their chunks
//   store.load();             // { game, unreadable }: game null if none
//   store.remove();
// A storage that refuses (full, or turned off) makes save* throw.
import { sessionOf } from '../page/text.js';

export const piecesPerChunk = 500;

export function createGameStore(storage, key) {
  const chunkKey = (index) => `${key}/${index}`;
  const chunks = (count) => Math.ceil(count / piecesPerChunk);

  function saveHeader(game) {
    storage.setItem(key, JSON.stringify({ seed: game.seed, count: game.typed.length }));
  }

  function saveChunk(game, index) {
    const start = index * piecesPerChunk;
    storage.setItem(chunkKey(index), JSON.stringify(game.typed.slice(start, start + piecesPerChunk)));
  }

  // The chunks beyond the game's end (a longer game saved before) go.
  function saveAll(game) {
    const before = readHeader();
    for (let index = 0; index < chunks(game.typed.length); index += 1) {
      saveChunk(game, index);
    }
    for (let index = chunks(game.typed.length); before && index < chunks(before.count); index += 1) {
      storage.removeItem(chunkKey(index));
    }
    saveHeader(game);
  }

  // The pieces from `from` on: the chunks they fall in, then the header.
  function saveFrom(game, from) {
    for (let index = Math.floor(from / piecesPerChunk); index < chunks(game.typed.length); index += 1) {
      saveChunk(game, index);
    }
    saveHeader(game);
  }

  function readHeader() {
    try {
      const header = JSON.parse(storage.getItem(key));
      return header && Number.isSafeInteger(header.count) && header.count >= 0 ? header : null;
    } catch {
      return null;
    }
  }

  function load() {
    const text = storage.getItem(key);
    if (text === null) {
      return { game: null, unreadable: false };
    }
    const header = readHeader();
    let typed = null;
    try {
      if (header) {
        typed = [];
        for (let index = 0; index < chunks(header.count); index += 1) {
          typed.push(...JSON.parse(storage.getItem(chunkKey(index))));
        }
        typed = typed.length === header.count ? typed : null;
      } else {
        // As the page kept a game before it kept chunks.
        typed = JSON.parse(text).typed;
      }
    } catch {
      typed = null;
    }
    const game = sessionOf({ seed: header ? header.seed : safeParse(text).seed, typed });
    return { game, unreadable: game === null };
  }

  function remove() {
    const header = readHeader();
    for (let index = 0; header && index < chunks(header.count); index += 1) {
      storage.removeItem(chunkKey(index));
    }
    storage.removeItem(key);
  }

  return { saveAll, saveFrom, load, remove };
}

// The games kept between visits, newest first, `kept` at most (the oldest
// go): for each, its id, seed, count of pieces, what is being played
// ("Target Practice") and when it was last played.
//
//   const shelf = createShelf(window.localStorage);
//   shelf.list();                       // [{ id, seed, count, title, time }]
//   shelf.save(id, game, title, from);  // the pieces from `from` on; 0: every chunk
//   shelf.load(id);                     // as a store's load()
//   shelf.forget(id);
export function createShelf(storage, kept = 3) {
  const indexKey = 'skyquell-games';
  const storeOf = (id) => createGameStore(storage, `skyquell-game-${id}`);
  const entryOf = (entry) =>
    entry &&
    typeof entry.id === 'string' &&
    /^[\w-]+$/.test(entry.id) &&
    typeof entry.seed === 'string' &&
    Number.isSafeInteger(entry.count) &&
    typeof entry.title === 'string';

  function list() {
    try {
      const entries = JSON.parse(storage.getItem(indexKey));
      return Array.isArray(entries) ? entries.filter(entryOf) : [];
    } catch {
      return [];
    }
  }

  function save(id, game, title, from) {
    const store = storeOf(id);
    if (from === 0) {
      store.saveAll(game);
    } else {
      store.saveFrom(game, from);
    }
    const entries = [
      { id, seed: game.seed, count: game.typed.length, title, time: Date.now() },
      ...list().filter((entry) => entry.id !== id),
    ];
    for (const dropped of entries.splice(kept)) {
      storeOf(dropped.id).remove();
    }
    storage.setItem(indexKey, JSON.stringify(entries));
  }

  function forget(id) {
    storeOf(id).remove();
    storage.setItem(indexKey, JSON.stringify(list().filter((entry) => entry.id !== id)));
  }

  return { list, save, load: (id) => storeOf(id).load(), forget };
}

function safeParse(text) {
  try {
    return JSON.parse(text) || {};
  } catch {
    return {};
  }
}
