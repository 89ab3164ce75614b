// Where the page keeps a game (web/keeping/storage.js), over a storage of its own.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { createGameStore, createShelf, piecesPerChunk } from '../../web/keeping/storage.js';

// A Storage as the browser's, that may be told to refuse.
function memoryStorage() {
  const items = new Map();
  return {
    items,
    full: false,
    getItem: (key) => (items.has(key) ? items.get(key) : null),
    setItem(key, value) {
      if (this.full) {
        throw new Error('QuotaExceededError');
      }
      items.set(key, String(value));
    },
    removeItem: (key) => items.delete(key),
  };
}

const pieces = (count) => Array.from({ length: count }, (_, i) => (i % 7 === 6 ? null : `${i}\n`));

test('a game saved whole or a piece at a time loads as it was', () => {
  for (const count of [0, 1, piecesPerChunk - 1, piecesPerChunk, piecesPerChunk + 1, 3 * piecesPerChunk + 7]) {
    const storage = memoryStorage();
    const store = createGameStore(storage, 'k');
    const game = { seed: '42', typed: [] };
    store.saveAll(game);
    for (const piece of pieces(count)) {
      game.typed.push(piece);
      store.saveFrom(game, game.typed.length - 1);
    }
    assert.deepEqual(store.load(), { game: { seed: '42', typed: pieces(count) }, unreadable: false }, `${count}`);
  }
});

test('pieces saved in bursts, across chunks, load as they were', () => {
  const storage = memoryStorage();
  const store = createGameStore(storage, 'k');
  const game = { seed: '7', typed: [] };
  let saved = 0;
  for (const burst of [1, piecesPerChunk + 3, 2, 2 * piecesPerChunk, 1]) {
    game.typed.push(...pieces(burst));
    store.saveFrom(game, saved);
    saved = game.typed.length;
  }
  assert.deepEqual(store.load().game.typed, game.typed);
});

test('a shorter game saved over a longer one leaves none of it', () => {
  const storage = memoryStorage();
  const store = createGameStore(storage, 'k');
  store.saveAll({ seed: '1', typed: pieces(3 * piecesPerChunk) });
  store.saveAll({ seed: '2', typed: pieces(5) });
  assert.deepEqual(store.load().game, { seed: '2', typed: pieces(5) });
  assert.deepEqual([...storage.items.keys()].sort(), ['k', 'k/0']);
});

test('nothing saved, a game kept the earlier way, and what cannot be read', () => {
  const storage = memoryStorage();
  const store = createGameStore(storage, 'k');
  assert.deepEqual(store.load(), { game: null, unreadable: false });
  storage.setItem('k', '{"seed":"12","typed":["3\\n",null,"4"]}');
  assert.deepEqual(store.load(), { game: { seed: '12', typed: ['3\n', null, '4'] }, unreadable: false });
  const unreadable = [
    '{"seed":"12","typed":[3',
    'null',
    '[]',
    '{"seed":12,"typed":[]}',
    '{"seed":"12","typed":[1]}',
    '{"seed":"x","typed":[]}',
    '{"seed":"1","count":2}',
    '{"seed":"1","count":-1}',
  ];
  for (const text of unreadable) {
    storage.setItem('k', text);
    assert.deepEqual(store.load(), { game: null, unreadable: true }, text);
  }
  storage.setItem('k', '{"seed":"1","count":2}');
  storage.setItem('k/0', '["1\\n",{}]');
  assert.deepEqual(store.load(), { game: null, unreadable: true });
});

test('a storage that refuses makes a save throw, and keeps what it had', () => {
  const storage = memoryStorage();
  const store = createGameStore(storage, 'k');
  store.saveAll({ seed: '1', typed: ['1\n'] });
  storage.full = true;
  assert.throws(() => store.saveFrom({ seed: '1', typed: ['1\n', '2\n'] }, 1));
  assert.deepEqual(store.load().game, { seed: '1', typed: ['1\n'] });
});

test('the shelf keeps the newest games, drops the oldest whole, and forgets one on demand', () => {
  const storage = memoryStorage();
  const shelf = createShelf(storage, 2);
  shelf.save('a', { seed: '1', typed: pieces(2 * piecesPerChunk) }, 'Target Practice', 0);
  shelf.save('b', { seed: '2', typed: ['1\n'] }, 'Basic Calculations', 0);
  shelf.save('a', { seed: '1', typed: pieces(2 * piecesPerChunk + 1) }, 'Skyquell', 2 * piecesPerChunk);
  assert.deepEqual(
    shelf.list().map(({ id, count, title }) => [id, count, title]),
    [
      ['a', 2 * piecesPerChunk + 1, 'Skyquell'],
      ['b', 1, 'Basic Calculations'],
    ],
  );
  shelf.save('c', { seed: '3', typed: ['2\n'] }, 'Artillery Table', 0);
  assert.deepEqual(
    shelf.list().map(({ id }) => id),
    ['c', 'a'],
  );
  assert.ok(![...storage.items.keys()].some((key) => key.startsWith('skyquell-game-b')), 'b is gone whole');
  assert.deepEqual(shelf.load('a').game.typed, pieces(2 * piecesPerChunk + 1));
  shelf.forget('a');
  assert.deepEqual(
    shelf.list().map(({ id }) => id),
    ['c'],
  );
  assert.deepEqual([...storage.items.keys()].sort(), ['skyquell-game-c', 'skyquell-game-c/0', 'skyquell-games']);
  storage.setItem('skyquell-games', '{not json');
  assert.deepEqual(shelf.list(), []);
});
