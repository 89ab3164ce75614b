// Where the page keeps games (web/keeping/shelf.js), over a storage of its own.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { isDeepStrictEqual } from 'node:util';
import { createGameStore, createShelf, keptGames, piecesPerChunk } from '../../web/keeping/shelf.js';
import { memoryStorage, replayed } from './memory_storage.mjs';

const pieces = (count, from = 0) => Array.from({ length: count }, (_, i) => (i % 7 === 6 ? null : `${i + from}\n`));

// A clock that moves on a millisecond each time it is read.
const ticking = () => {
  let time = 1000;
  return () => (time += 1);
};

test('a game saved whole or a piece at a time loads as it was', () => {
  for (const count of [0, 1, piecesPerChunk - 1, piecesPerChunk, piecesPerChunk + 1, 3 * piecesPerChunk + 7]) {
    const storage = memoryStorage();
    const store = createGameStore(storage, 'k');
    const game = { seed: '42', typed: [] };
    store.save(game, 't', 0);
    for (const piece of pieces(count)) {
      game.typed.push(piece);
      store.save(game, 't', game.typed.length - 1);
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
    store.save(game, 't', saved);
    saved = game.typed.length;
  }
  assert.deepEqual(store.load().game.typed, game.typed);
});

test('a game of a million answers is kept in little room, and any piece comes back as it was', () => {
  const storage = memoryStorage();
  const store = createGameStore(storage, 'k');
  const long = Array.from({ length: 1_000_000 }, (_, i) => (i % 3 ? '7\n' : '45\n'));
  store.save({ seed: '5', typed: long }, 't', 0);
  let size = 0;
  for (const [key, value] of storage.items) {
    size += key.length + value.length;
  }
  assert.ok(size < 2_500_000, `${size} characters`);
  assert.deepEqual(store.load().game.typed, long);
  const odd = ['\n', 'a\nb\n', 'no end', '', null, 'é\r\n', 'L\n', '[1]\n'];
  for (const piece of odd) {
    const typed = ['1\n', piece, '2\n'];
    store.save({ seed: '5', typed }, 't', 0);
    assert.deepEqual(store.load().game.typed, typed, JSON.stringify(piece));
  }
});

test('a shorter game saved over a longer one leaves none of it', () => {
  const storage = memoryStorage();
  const store = createGameStore(storage, 'k');
  store.save({ seed: '1', typed: pieces(3 * piecesPerChunk) }, 't', 0);
  store.save({ seed: '2', typed: pieces(5) }, 't', 0);
  assert.deepEqual(store.load().game, { seed: '2', typed: pieces(5) });
  assert.equal(storage.items.size, 2, [...storage.items.keys()].join());
});

// Each save of a game as a player makes them: an answer within a chunk,
// one that starts a chunk, a paste across chunks, a take back, a new title.
const saves = [
  ['an answer', pieces(10), pieces(11), 10],
  ['an answer that starts a chunk', pieces(piecesPerChunk), pieces(piecesPerChunk + 1), piecesPerChunk],
  ['a paste across chunks', pieces(piecesPerChunk - 2), pieces(2 * piecesPerChunk + 3), piecesPerChunk - 2],
  ['a take back', pieces(piecesPerChunk + 1), pieces(piecesPerChunk), 0],
  [
    'the last piece of a whole chunk changed',
    pieces(piecesPerChunk),
    [...pieces(piecesPerChunk - 1), 'x\n'],
    piecesPerChunk - 1,
  ],
  ['a game played again shorter', pieces(2 * piecesPerChunk + 1), pieces(3), 0],
];

test('a reload between any two writes of a save finds the game as it was or as it is, whole', () => {
  for (const [name, before, after, from] of saves) {
    const storage = memoryStorage();
    const store = createGameStore(storage, 'k');
    store.save({ seed: '3', typed: before }, 'old', 0);
    const start = new Map(storage.items);
    storage.log = [];
    store.save({ seed: '3', typed: after }, 'new', from);
    for (let count = 0; count <= storage.log.length; count += 1) {
      const { game } = createGameStore(replayed(start, storage.log, count), 'k').load();
      assert.ok(game, `${name}: unreadable after ${count} writes`);
      const whole = [before, after].some((typed) => isDeepStrictEqual(game.typed, typed));
      assert.ok(whole, `${name}: after ${count} of ${storage.log.length} writes`);
    }
    assert.deepEqual(store.load().game.typed, after, name);
  }
});

test('a write refused at any point of a save keeps the game as last saved, and nothing more', () => {
  for (const [name, before, after, from] of saves) {
    for (let refused = 0; ; refused += 1) {
      const storage = memoryStorage();
      const store = createGameStore(storage, 'k');
      store.save({ seed: '3', typed: before }, 'old', 0);
      const keys = [...storage.items.keys()].sort();
      storage.refuseAt = storage.writes + refused;
      try {
        store.save({ seed: '3', typed: after }, 'new', from);
        break;
      } catch {
        assert.deepEqual(store.load().game.typed, before, `${name}, write ${refused} refused`);
        assert.deepEqual([...storage.items.keys()].sort(), keys, `${name}, write ${refused} refused`);
      }
      // The next save, once there is room, keeps the whole game.
      storage.refuseAt = -1;
      store.save({ seed: '3', typed: after }, 'new', Math.min(from, before.length));
      assert.deepEqual(store.load().game.typed, after, `${name}, saved after write ${refused} was refused`);
    }
  }
});

test('nothing saved, games kept the earlier ways, and what cannot be read', () => {
  const storage = memoryStorage();
  const store = createGameStore(storage, 'k');
  assert.deepEqual(store.load(), { game: null, unreadable: false });
  storage.setItem('k', '{"seed":"12","typed":["3\\n",null,"4"]}');
  assert.deepEqual(store.load(), { game: { seed: '12', typed: ['3\n', null, '4'] }, unreadable: false });
  // Chunks numbered from 0, counted by the head alone.
  storage.setItem('k', JSON.stringify({ seed: '0012', count: piecesPerChunk + 1 }));
  storage.setItem('k/0', JSON.stringify(pieces(piecesPerChunk)));
  storage.setItem('k/1', JSON.stringify(pieces(1, piecesPerChunk)));
  assert.deepEqual(store.load(), { game: { seed: '12', typed: pieces(piecesPerChunk + 1) }, unreadable: false });
  storage.removeItem('k/1');
  const unreadable = [
    '{"seed":"12","typed":[3',
    'null',
    '[]',
    '{"seed":12,"typed":[]}',
    '{"seed":"12","typed":[1]}',
    '{"seed":"x","typed":[]}',
    '{"seed":"4294967296","typed":[]}',
    '{"seed":"1","count":2}',
    '{"seed":"1","count":-1}',
    `{"seed":"1","count":${piecesPerChunk + 1}}`,
    '{"seed":"1","count":1,"version":1,"chunks":[["0.1",1]]}',
    '{"seed":"1","count":2,"version":1,"chunks":[["0.1",1]]}',
  ];
  for (const text of unreadable) {
    storage.setItem('k', text);
    assert.deepEqual(store.load(), { game: null, unreadable: true }, text);
  }
  storage.setItem('k', '{"seed":"1","count":2}');
  storage.setItem('k/0', '["1\\n",{}]');
  assert.deepEqual(store.load(), { game: null, unreadable: true });
});

test("a head's counts are checked against its chunks before any is read, and none bounds a loop", () => {
  const storage = memoryStorage();
  const store = createGameStore(storage, 'k');
  store.save({ seed: '5', typed: pieces(piecesPerChunk + 2) }, 't', 0);
  const head = JSON.parse(storage.getItem('k'));
  const tampered = [
    { ...head, count: Number.MAX_SAFE_INTEGER },
    { ...head, count: head.count - 1 },
    { ...head, chunks: [head.chunks[0], [head.chunks[1][0], Number.MAX_SAFE_INTEGER]] },
    { ...head, chunks: [head.chunks[0], [head.chunks[1][0], 1]], count: piecesPerChunk + 1 },
    { ...head, chunks: [head.chunks[0], ['9.9', 2]] },
    {
      ...head,
      chunks: [
        [head.chunks[0][0], 2],
        [head.chunks[1][0], piecesPerChunk],
      ],
    },
    { seed: '5', count: Number.MAX_SAFE_INTEGER },
  ];
  for (const bad of tampered) {
    const copy = replayed(storage.items, [], 0);
    copy.setItem('k', JSON.stringify(bad));
    copy.reads = 0;
    assert.deepEqual(createGameStore(copy, 'k').load(), { game: null, unreadable: true }, JSON.stringify(bad));
    assert.ok(copy.reads <= 4, `${copy.reads} reads`);
    createGameStore(copy, 'k').remove();
    assert.equal(copy.items.size, 0, 'removed whole');
  }
});

test('a storage that refuses makes a save throw, and keeps what it had', () => {
  const storage = memoryStorage();
  const store = createGameStore(storage, 'k');
  store.save({ seed: '1', typed: ['1\n'] }, 't', 0);
  storage.full = true;
  assert.throws(() => store.save({ seed: '1', typed: ['1\n', '2\n'] }, 't', 1));
  assert.deepEqual(store.load().game, { seed: '1', typed: ['1\n'] });
});

test('the shelf keeps the newest games, drops the oldest whole, and forgets one on demand', () => {
  const storage = memoryStorage();
  const shelf = createShelf(storage, { kept: 2, now: ticking() });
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
  shelf.evict(new Set());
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
  assert.deepEqual([...storage.items.keys()].sort(), ['skyquell-game-c', `skyquell-game-c/0.1`]);
});

test('three games are kept; a game open in a tab is never dropped, and while all are open the shelf grows', () => {
  assert.equal(keptGames, 3);
  const storage = memoryStorage();
  const shelf = createShelf(storage, { now: ticking() });
  const ids = ['a', 'b', 'c', 'd', 'e'];
  for (const id of ids) {
    shelf.save(id, { seed: '1', typed: ['1\n'] }, 't', 0);
    shelf.evict(new Set(ids));
  }
  assert.deepEqual(
    shelf.list().map(({ id }) => id),
    ['e', 'd', 'c', 'b', 'a'],
    'all open: all kept',
  );
  shelf.evict(new Set(['a', 'e']));
  assert.deepEqual(
    shelf.list().map(({ id }) => id),
    ['e', 'd', 'a'],
    'the oldest no tab holds go',
  );
  shelf.evict(new Set());
  assert.deepEqual(
    shelf.list().map(({ id }) => id),
    ['e', 'd', 'a'],
    'three are kept',
  );
});

test('the shelf lists only games it can offer, with the titles kept the earlier way', () => {
  const storage = memoryStorage();
  const shelf = createShelf(storage, { now: ticking() });
  storage.setItem('skyquell-games', JSON.stringify([{ id: 'old', seed: '8', count: 1, title: 'Skyquell', time: 5 }]));
  storage.setItem('skyquell-game-old', JSON.stringify({ seed: '8', count: 1 }));
  storage.setItem('skyquell-game-old/0', '["1\\n"]');
  storage.setItem('skyquell-game-far', JSON.stringify({ seed: '4294967296', count: 1 }));
  storage.setItem('skyquell-game-bad', '{not json');
  storage.setItem('skyquell-game-a b', JSON.stringify({ seed: '1', count: 0 }));
  shelf.save('new', { seed: '9', typed: ['2\n'] }, 'Target Practice', 0);
  assert.deepEqual(
    shelf.list().map(({ id, seed, title }) => [id, seed, title]),
    [
      ['new', '9', 'Target Practice'],
      ['old', '8', 'Skyquell'],
    ],
  );
  assert.deepEqual(shelf.load('old').game, { seed: '8', typed: ['1\n'] });
});

test('the sound of each shot is kept with its game; a head that holds anything but true for it is off', () => {
  const storage = memoryStorage();
  const store = createGameStore(storage, 'k');
  const game = { seed: '42', typed: pieces(3), sound: true };
  store.save(game, 't', 0);
  assert.equal(store.load().game.sound, true, 'kept on');
  // Turned off, and saved with no new piece.
  store.save({ ...game, sound: false }, 't', 3);
  assert.deepEqual(store.load().game, { seed: '42', typed: pieces(3) }, 'kept off');
  for (const tampered of ['true', 1, 'on', null, {}, [true]]) {
    store.save(game, 't', 3);
    const head = JSON.parse(storage.getItem('k'));
    storage.setItem('k', JSON.stringify({ ...head, sound: tampered }));
    assert.deepEqual(
      store.load(),
      { game: { seed: '42', typed: pieces(3) }, unreadable: false },
      JSON.stringify(tampered),
    );
  }
});
