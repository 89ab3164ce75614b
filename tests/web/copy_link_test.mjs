// Copying a game's link (web/keeping/copy_link.js), under node, against a
// clipboard that behaves as an engine's: a write is allowed while the click
// lasts (until the click's handler returns), and after it only where the
// engine allows late writes; an engine may have no ClipboardItem.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { copyLink } from '../../web/keeping/copy_link.js';

class FakeItem {
  constructor(data) {
    this.data = data;
  }
}

function engineClipboard({ items, late, promises = true }) {
  const clipboard = { clicking: true, copied: null };
  const allowed = () => clipboard.clicking || late;
  clipboard.writeText = async (text) => {
    if (!allowed()) {
      throw new Error('NotAllowedError');
    }
    clipboard.copied = text;
  };
  if (items) {
    clipboard.write = (list) => {
      if (!allowed()) {
        return Promise.reject(new Error('NotAllowedError'));
      }
      const value = list[0].data['text/plain'];
      if (!promises && typeof value.then === 'function') {
        return Promise.reject(new TypeError('a promise is not a blob'));
      }
      return Promise.resolve(value)
        .then((blob) => blob.text())
        .then((text) => {
          clipboard.copied = text;
        });
    };
  }
  return clipboard;
}

// The link takes a few milliseconds to make, as its compression does.
const slowLink = (text) => new Promise((resolve) => setTimeout(() => resolve(text), 5));

// A click: the handler calls copyLink and returns; the click's moment ends.
async function click(clipboard) {
  const result = copyLink(clipboard, slowLink('https://example.org/?seed=9#game=abc'));
  clipboard.clicking = false;
  return result;
}

test('the link is copied in every kind of engine that allows a write in the click, else given to copy', async () => {
  const cases = [
    // engine                                               copied
    [{ items: true, late: false }, true], // the write must start in the click
    [{ items: true, late: true }, true],
    [{ items: false, late: true }, true], // no ClipboardItem: written when made
    [{ items: true, late: true, promises: false }, true], // an item of a promise refused: written when made
    [{ items: false, late: false }, false], // nothing allowed after the click: the link shown
    [{ items: true, late: false, promises: false }, false],
  ];
  globalThis.ClipboardItem = FakeItem;
  try {
    for (const [engine, copied] of cases) {
      const clipboard = engineClipboard(engine);
      const result = await click(clipboard);
      const where = JSON.stringify(engine);
      assert.deepEqual(result, { copied, link: 'https://example.org/?seed=9#game=abc' }, where);
      assert.equal(clipboard.copied, copied ? result.link : null, where);
    }
  } finally {
    delete globalThis.ClipboardItem;
  }
});

test('with no clipboard at all the link is given to copy', async () => {
  assert.deepEqual(await copyLink(undefined, slowLink('x')), { copied: false, link: 'x' });
});

test('a link that cannot be made fails the copy as it failed', async () => {
  globalThis.ClipboardItem = FakeItem;
  try {
    const clipboard = engineClipboard({ items: true, late: true });
    await assert.rejects(copyLink(clipboard, Promise.reject(new Error('no link'))), /no link/);
  } finally {
    delete globalThis.ClipboardItem;
  }
});
