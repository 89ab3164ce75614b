// How the page looks in each engine: its colours follow the player's
// preference, a question fits on one line of the dialogue at desktop
// widths whatever the font's advance, "(y/n)" is never broken, nothing
// lies outside a phone's window; and screenshots to look at.
'use strict';
const assert = require('assert/strict');
const path = require('path');
const { launch, settle } = require('./driver');
const { typeKeys } = require('./dialogue');

const checks = [];
const check = (name, body, needs) => checks.push({ name, body, needs });

// Target Practice with its picture beside the dialogue, waiting at the
// longest question a game asks, after a miss and "(y/n)".
const withPicture = '3\n1\n10\n45\n100\ny\n';

check(
  'the light and dark themes follow the preference, text and field readable on each',
  async ({ engineName, url }) => {
    const seen = {};
    for (const theme of ['light', 'dark']) {
      const engine = await launch(engineName, { theme });
      try {
        const page = await engine.open(url);
        await settle(page);
        seen[theme] = await page.evaluate(() => {
          const colour = (element, property) => getComputedStyle(element)[property];
          return {
            page: colour(document.body, 'backgroundColor'),
            text: colour(document.getElementById('log'), 'color'),
            field: colour(document.getElementById('answer'), 'backgroundColor'),
          };
        });
      } finally {
        await engine.close();
      }
    }
    assert.deepEqual(seen, {
      light: { page: 'rgb(251, 251, 248)', text: 'rgb(27, 33, 40)', field: 'rgb(255, 255, 255)' },
      dark: { page: 'rgb(16, 20, 24)', text: 'rgb(221, 227, 233)', field: 'rgb(10, 13, 16)' },
    });
  },
);

// The dialogue's lines of at most `longest` characters that the page shows
// on more than one line, and the places where "(y/n)" is split.
const brokenLines = (page, longest) =>
  page.evaluate((longest) => {
    const broken = [];
    const log = document.getElementById('log');
    const walker = document.createTreeWalker(log, NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      if (node.parentElement.closest('.rows, .notice')) {
        continue;
      }
      let at = 0;
      for (const line of node.textContent.split('\n')) {
        const range = document.createRange();
        range.setStart(node, at);
        range.setEnd(node, at + line.length);
        at += line.length + 1;
        const tops = new Set(
          [...range.getClientRects()].filter((box) => box.width > 0).map((box) => Math.round(box.top)),
        );
        if (line.length <= longest && tops.size > 1) {
          broken.push(line);
        }
        const asked = line.indexOf('(y/n)');
        if (asked >= 0) {
          const part = document.createRange();
          part.setStart(node, at - line.length - 1 + asked);
          part.setEnd(node, at - line.length - 1 + asked + 5);
          const partTops = new Set(
            [...part.getClientRects()].filter((box) => box.width > 0).map((box) => Math.round(box.top)),
          );
          if (partTops.size > 1) {
            broken.push(`(y/n) split in: ${line}`);
          }
        }
      }
    }
    return broken;
  }, longest);

check(
  'at 1280 px with the picture beside it, every question of a game fits one line of the dialogue',
  async ({ open, so }) => {
    const page = await open();
    await typeKeys(page, withPicture);
    await page.type('12');
    assert.ok(await page.evaluate(() => !document.getElementById('pictures').hidden), 'the picture is shown');
    const longest = Math.max(
      ...so
        .far(withPicture)
        .split('\n')
        .map((line) => line.length),
    );
    assert.ok(longest >= 77, `the longest line is ${longest} characters`);
    // A question, with an answer of a few characters typed after it.
    assert.deepEqual(await brokenLines(page, longest + 4), []);
  },
);

check('at 390 px "(y/n)" is never broken and nothing lies outside the window', async ({ open }) => {
  const page = await open('', { width: 390, height: 800 });
  await typeKeys(page, withPicture.replace(/y\n$/, ''));
  assert.deepEqual(
    (await brokenLines(page, 0)).filter((line) => line.startsWith('(y/n)')),
    [],
  );
  const outside = await page.evaluate(() => {
    const width = document.documentElement.clientWidth;
    return [...document.querySelectorAll('#log, #ask, header, #pictures')]
      .map((node) => [node.id || node.tagName, node.getBoundingClientRect()])
      .filter(([, box]) => box.left < -0.5 || box.right > width + 0.5)
      .map(([name, box]) => `${name} at ${box.left}..${box.right}`);
  });
  assert.deepEqual(outside, []);
});

check('screenshots at 1280 and 390 px', async ({ open, engineName, screenshots }) => {
  for (const [width, height] of [
    [1280, 800],
    [390, 844],
  ]) {
    const page = await open('?seed=2026', { width, height });
    await typeKeys(page, '2\n45\n1000000000\n4\n2\n2.5e8\n3\n1\n10\n45\n100\n');
    await page.type('y');
    const file = path.join(screenshots, `${engineName}-${width}x${height}.png`);
    await page.screenshot(file);
    console.log(`screenshot: ${file}`);
  }
});

module.exports = { checks };
