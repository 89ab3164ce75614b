// A game as a link (web/keeping/link.js), under node.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { deflateRawSync } from 'node:zlib';
import { gameOfLink, largestGame, linkOf } from '../../web/keeping/link.js';

const base = 'https://example.org/skyquell/index.html?seed=1#old';

test('a game goes into a link and comes out the same, a long one short', async () => {
  const games = [
    { seed: '0', typed: [] },
    { seed: '4294967295', typed: ['3\n', '1\n', 'é ü\n', null, '\x7f'] },
    { seed: '42', typed: Array.from({ length: 10000 }, (_, i) => `${i % 7}\n`) },
  ];
  for (const game of games) {
    const link = await linkOf(base, game);
    assert.ok(link.startsWith(`https://example.org/skyquell/index.html?seed=${game.seed}#game=`), link.slice(0, 80));
    assert.deepEqual(await gameOfLink(link), game);
  }
  assert.ok((await linkOf(base, games[2])).length < 2000);
});

test('an address without a game holds none', async () => {
  for (const address of ['https://example.org/', 'https://example.org/?seed=3', 'https://example.org/#games=x']) {
    assert.equal(await gameOfLink(address), null, address);
  }
});

test('a damaged or hostile link throws, whatever it holds', async () => {
  const packed = (text) => deflateRawSync(Buffer.from(text)).toString('base64url');
  const damaged = [
    '#game=***', // not base64url
    '#game=AAAA', // not deflate
    `#game=${packed('{"typed":1}')}`, // not a list
    `#game=${packed('[1, 2]')}`, // not pieces
    `#game=${packed('["\\n"')}`, // not JSON
    `#game=${deflateRawSync(Buffer.from([0xff, 0xfe])).toString('base64url')}`, // not UTF-8
    `#game=${deflateRawSync(Buffer.alloc(largestGame + 1, 0x20)).toString('base64url')}`, // unpacks too large
    `#game=${packed(`[${'"7\\n",'.repeat(largestGame / 6)}"7\\n"]`)}`, // a game too large
  ];
  for (const hash of damaged) {
    await assert.rejects(gameOfLink(`https://example.org/?seed=5${hash}`), hash.slice(0, 30));
  }
  for (const seed of ['x', '', '4294967296', '-1']) {
    await assert.rejects(gameOfLink(`https://example.org/?seed=${seed}#game=${packed('[]')}`), `seed ${seed}`);
  }
  await assert.rejects(gameOfLink(`https://example.org/#game=${packed('[]')}`), 'no seed');
});

test('a game of a million answers goes into a link and comes out whole', async () => {
  const game = { seed: '5', typed: Array.from({ length: 1_000_000 }, () => '7\n') };
  const link = await linkOf(base, game);
  assert.ok(link.length < 20000, `${link.length}`);
  assert.deepEqual(await gameOfLink(link), game);
});
