// Where games are kept between loads of the page, in the browser's local
// storage. A game is a head record, `skyquell-game-<id>`, and its pieces in
// chunks of a few hundred, each under a key of its own that the head names
// with the count it holds:
//
//   skyquell-game-<id>     { seed, count, title, time, version, chunks: [[name, count], ...], sound }
//   skyquell-game-<id>/<name>   its pieces (see chunkText)
//
// A save writes the chunks that changed under new names, then the head,
// then removes the chunks the old head named and the new one does not: a
// reload between any two of these writes finds the game as it was or as
// it is, whole. A chunk is never written over.
//
// Nothing stored is trusted: a head's counts are checked against the
// chunks it names before any is read, and every loop is bounded by what
// the storage holds, not by a number read from it.
//
//   const shelf = createShelf(window.localStorage);   // or (storage, { kept, now })
//   shelf.list();                       // [{ id, seed, count, title, time }], newest first
//   shelf.save(id, game, title, from);  // game { seed, typed, sound }; pieces before `from` are as saved
//   shelf.load(id);                     // { game, unreadable }: game null if none
// A game's `sound` is true when the player had the sound of each shot on
// (it is in the head only then); any other value kept is taken as off.
//   shelf.forget(id);
//   shelf.evict(open);                  // of the games not in the set `open`, those that
//                                       // cannot be read and the oldest beyond keptGames go
// A storage that refuses (full, or turned off) makes save throw, and
// leaves the game as it was last saved whole.
import { seedOf, sessionOf } from './seed.js';

export const piecesPerChunk = 500;
// Games kept for a later visit; a game open in a tab is kept beyond these.
export const keptGames = 3;

const headPrefix = 'skyquell-game-';
// Where the page named its games' titles before each head held its own.
const oldIndexKey = 'skyquell-games';

const parsed = (text) => {
  try {
    return JSON.parse(text);
  } catch {
    return undefined;
  }
};

// Every key of `storage` that `wanted` accepts, read before any is removed.
function keysWhere(storage, wanted) {
  const keys = [];
  for (let index = 0; index < storage.length; index += 1) {
    const key = storage.key(index);
    if (key !== null && wanted(key)) {
      keys.push(key);
    }
  }
  return keys;
}

// A chunk as it is stored. Answers are lines, each ending in its one line
// end: a chunk of nothing else is kept as the lines themselves after an
// "L", two characters for an answer of one, so that a game of a million
// answers fits in what a browser gives a site; any other chunk as JSON.
const isLine = (piece) => typeof piece === 'string' && piece.length > 0 && piece.indexOf('\n') === piece.length - 1;

function chunkText(part) {
  return part.every(isLine) ? `L${part.join('')}` : JSON.stringify(part);
}

// The pieces of a stored chunk, or undefined when it holds none.
function chunkPieces(text) {
  if (typeof text === 'string' && text.startsWith('L')) {
    return text.slice(1).split(/(?<=\n)/);
  }
  return parsed(text);
}

const isCount = (value) => Number.isSafeInteger(value) && value >= 0;
const isChunk = (chunk) =>
  Array.isArray(chunk) &&
  chunk.length === 2 &&
  typeof chunk[0] === 'string' &&
  /^\d+\.\d+$/.test(chunk[0]) &&
  Number.isSafeInteger(chunk[1]) &&
  chunk[1] > 0 &&
  chunk[1] <= piecesPerChunk;

// A head as it is kept: this release's, with its chunks named and counted;
// the one before, whose chunks were numbered 0, 1, ... and counted by the
// head alone; or the first, which held the pieces itself. Null for none
// of these.
function headOf(raw) {
  if (raw === null || typeof raw !== 'object' || typeof raw.seed !== 'string' || seedOf(raw.seed) === null) {
    return null;
  }
  if (Array.isArray(raw.chunks)) {
    if (!isCount(raw.count) || !isCount(raw.version) || !raw.chunks.every(isChunk)) {
      return null;
    }
    let total = 0;
    for (const [, count] of raw.chunks) {
      total += count;
    }
    return total === raw.count ? { ...raw, kind: 'named' } : null;
  }
  if ('count' in raw) {
    return isCount(raw.count) ? { ...raw, kind: 'numbered' } : null;
  }
  return Array.isArray(raw.typed) ? { ...raw, count: raw.typed.length, kind: 'whole' } : null;
}

export function createGameStore(storage, key, now = Date.now) {
  const chunkKey = (name) => `${key}/${name}`;
  const ownsKey = (candidate) => candidate.startsWith(`${key}/`);

  const readHead = () => headOf(parsed(storage.getItem(key)));

  // The pieces of the chunks named, each as long as its name says; null
  // when one is missing or is not a list of that many.
  function readNamed(chunks, count) {
    const typed = [];
    for (const [name, length] of chunks) {
      const part = chunkPieces(storage.getItem(chunkKey(name)));
      if (!Array.isArray(part) || part.length !== length) {
        return null;
      }
      for (const piece of part) {
        typed.push(piece);
      }
    }
    return typed.length === count ? typed : null;
  }

  // The release before numbered its chunks from 0: those there are, in
  // order, however many the head claims.
  function readNumbered(count) {
    const numbers = keysWhere(storage, ownsKey)
      .map((candidate) => candidate.slice(key.length + 1))
      .filter((name) => /^\d+$/.test(name))
      .map(Number)
      .sort((a, b) => a - b);
    const chunks = [];
    for (const [index, number] of numbers.entries()) {
      if (number !== index) {
        return null;
      }
      const part = parsed(storage.getItem(chunkKey(number)));
      chunks.push([String(number), Array.isArray(part) ? part.length : -1]);
    }
    return readNamed(chunks, count);
  }

  function load() {
    const text = storage.getItem(key);
    if (text === null) {
      return { game: null, unreadable: false };
    }
    const head = headOf(parsed(text));
    let typed = null;
    if (head && head.kind === 'named') {
      typed = readNamed(head.chunks, head.count);
    } else if (head && head.kind === 'numbered') {
      typed = readNumbered(head.count);
    } else if (head) {
      ({ typed } = head);
    }
    const game = typed && sessionOf({ seed: head.seed, typed });
    if (game && head.sound === true) {
      game.sound = true;
    }
    return { game, unreadable: !game };
  }

  // The chunks of the game kept that still hold the pieces before `from`:
  // whole ones, from the start, of a head of this release.
  function chunksKept(head, from) {
    if (!head || head.kind !== 'named') {
      return [];
    }
    const kept = [];
    let pieces = 0;
    for (const chunk of head.chunks) {
      if (chunk[1] !== piecesPerChunk || pieces + piecesPerChunk > from) {
        break;
      }
      kept.push(chunk);
      pieces += piecesPerChunk;
    }
    return kept;
  }

  // New chunks first, then the head that names them, then the old chunks
  // no head names any more. A refused write removes what this save wrote.
  function save(game, title, from = 0) {
    const before = readHead();
    const version = before && before.kind === 'named' ? before.version + 1 : 1;
    const chunks = chunksKept(before, Math.min(from, before ? before.count : 0));
    const written = [];
    try {
      for (let start = chunks.length * piecesPerChunk; start < game.typed.length; start += piecesPerChunk) {
        const part = game.typed.slice(start, start + piecesPerChunk);
        const name = `${start / piecesPerChunk}.${version}`;
        written.push(chunkKey(name));
        storage.setItem(chunkKey(name), chunkText(part));
        chunks.push([name, part.length]);
      }
      const head = { seed: game.seed, count: game.typed.length, title, time: now(), version, chunks };
      if (game.sound === true) {
        head.sound = true;
      }
      storage.setItem(key, JSON.stringify(head));
    } catch (error) {
      written.forEach((name) => storage.removeItem(name));
      throw error;
    }
    const named = new Set(chunks.map(([name]) => chunkKey(name)));
    const gone = (candidate) => ownsKey(candidate) && !named.has(candidate);
    // A head of this release names all its chunks; for any other, every
    // key of the game is looked at.
    const old =
      before && before.kind === 'named' ? before.chunks.map(([name]) => chunkKey(name)) : keysWhere(storage, gone);
    old.filter(gone).forEach((name) => storage.removeItem(name));
  }

  // The head goes first: a game half removed is no game at all.
  function remove() {
    storage.removeItem(key);
    keysWhere(storage, ownsKey).forEach((old) => storage.removeItem(old));
  }

  return { save, load, remove, head: readHead };
}

export function createShelf(storage, { kept = keptGames, now = Date.now } = {}) {
  const storeOf = (id) => createGameStore(storage, `${headPrefix}${id}`, now);
  const isId = (id) => /^[\w-]+$/.test(id);

  // The titles and times the release before kept beside its games.
  function oldIndex() {
    const entries = parsed(storage.getItem(oldIndexKey));
    return new Map(
      Array.isArray(entries)
        ? entries.filter((entry) => entry && isId(entry.id)).map((entry) => [entry.id, entry])
        : [],
    );
  }

  function list() {
    const before = oldIndex();
    const entries = [];
    for (const key of keysWhere(storage, (candidate) => candidate.startsWith(headPrefix))) {
      const id = key.slice(headPrefix.length);
      const head = isId(id) ? headOf(parsed(storage.getItem(key))) : null;
      if (head) {
        const old = before.get(id) || {};
        const title = typeof head.title === 'string' ? head.title : String(old.title || 'a game');
        const time = Number.isFinite(head.time) ? head.time : Number(old.time) || 0;
        entries.push({ id, seed: seedOf(head.seed), count: head.count, title, time });
      }
    }
    return entries.sort((a, b) => b.time - a.time);
  }

  // Heads that name no game that could be read: none is offered, and they
  // go when the shelf is tidied.
  const broken = () =>
    keysWhere(storage, (key) => key.startsWith(headPrefix) && !key.includes('/'))
      .map((key) => key.slice(headPrefix.length))
      .filter((id) => !isId(id) || !headOf(parsed(storage.getItem(`${headPrefix}${id}`))));

  // Games no tab holds go: those that cannot be read, then the oldest
  // beyond `kept`.
  function evict(open) {
    for (const id of broken()) {
      if (!open.has(id)) {
        storeOf(id).remove();
      }
    }
    const entries = list();
    let count = entries.length;
    for (const entry of entries.reverse()) {
      if (count <= kept) {
        break;
      }
      if (!open.has(entry.id)) {
        storeOf(entry.id).remove();
        count -= 1;
      }
    }
  }

  return {
    list,
    save: (id, game, title, from) => storeOf(id).save(game, title, from),
    load: (id) => storeOf(id).load(),
    forget: (id) => storeOf(id).remove(),
    evict,
  };
}
