// The row a long table's "Show row" shows (web/page/table.js), under node.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { rowToShow } from '../../web/page/table.js';

test('"Show row" shows the row asked for on its page; past the end the last, before the start the first', () => {
  const count = 25000;
  const cases = [
    ['1', 0, 1],
    ['9999', 0, 9999],
    ['10000', 0, 10000],
    ['10001', 1, 10001],
    ['20000', 1, 20000],
    ['20001', 2, 20001],
    ['25000', 2, 25000],
    ['25001', 2, 25000],
    ['1e9', 2, 25000],
    ['0', 0, 1],
    ['-5', 0, 1],
    ['', 0, 1],
    ['abc', 0, 1],
    ['10000.7', 0, 10000],
  ];
  for (const [typed, page, row] of cases) {
    assert.deepEqual(rowToShow(typed, count), { page, row }, typed);
  }
  assert.deepEqual(rowToShow('30000', 20000), { page: 1, row: 20000 });
});
