// The one rule for a seed (web/keeping/seed.js), wherever it comes from.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { seedOf, seedOfQuery, sessionOf } from '../../web/keeping/seed.js';

test('seeds of the address', () => {
  assert.deepEqual(seedOfQuery('?seed=007'), { seed: '7', problem: null });
  assert.deepEqual(seedOfQuery(''), { seed: null, problem: null });
  for (const bad of ['4294967296', '-1', 'abc', '1e3']) {
    assert.equal(seedOfQuery(`?seed=${bad}`).seed, null, bad);
    assert.match(seedOfQuery(`?seed=${bad}`).problem, /a seed is a whole number from 0 to 4294967295/);
  }
});

test('one rule for every seed: digits, at most 4294967295, given back without leading zeros', () => {
  const cases = [
    ['0', '0'],
    ['4294967295', '4294967295'],
    ['0004294967295', '4294967295'],
    ['00000000000000000007', '7'],
    ['4294967296', null],
    ['0004294967296', null],
    ['18446744073709551616', null],
    ['000000000000000000007', null],
    ['', null],
    [' 7', null],
    ['7\n', null],
    ['+7', null],
    ['٣', null],
    [null, null],
    [7, null],
  ];
  for (const [text, seed] of cases) {
    assert.equal(seedOf(text), seed, JSON.stringify(text));
    assert.equal(sessionOf({ seed: text, typed: [] })?.seed ?? null, seed, JSON.stringify(text));
  }
});

test('a game is a seed and pieces that are text or the end of input; a long one is looked at piece by piece', () => {
  const long = Array.from({ length: 1_000_000 }, () => '7\n');
  assert.equal(sessionOf({ seed: '5', typed: long }).typed.length, 1_000_000);
  for (const typed of [[1], [undefined], [{}], 'x', null]) {
    assert.equal(sessionOf({ seed: '5', typed }), null, JSON.stringify(typed));
  }
  assert.deepEqual(sessionOf({ seed: '5', typed: ['a', null] }), { seed: '5', typed: ['a', null] });
});
