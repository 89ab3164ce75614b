// What every browser test and audit shares: where Debian's chromium is, the
// flags that keep it from reaching for hosts this machine cannot reach, and
// the steps the page's tests take in it.
'use strict';
const fs = require('fs');
const { shoot } = require('./aiming');
const path = require('path');

// A name with a slash is a path; any other is looked up on PATH.
function findBrowser(name) {
  if (name.includes('/')) {
    return name;
  }
  for (const folder of (process.env.PATH || '').split(':')) {
    const candidate = path.join(folder, name);
    if (fs.existsSync(candidate)) {
      return candidate;
    }
  }
  throw new Error(`no ${name} on PATH`);
}

const quietFlags = [
  '--disable-gpu',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
];

// Waits until the page has started (a click on the seed link loads it
// anew), the program waits for input (or has ended) and, unless told
// not to, until the page shows everything printed.
async function settle(page, { drawn = true } = {}) {
  await page.waitForFunction(() => window.skyquell && (window.skyquell.waiting() || window.skyquell.ended()), null, {
    timeout: 10000,
  });
  if (drawn) {
    await page.evaluate(() => window.skyquell.drawn());
  }
}

const output = (page) => page.evaluate(() => window.skyquell.output());

// Chromium's own accessibility tree, as a screen reader gets it, with the
// nodes it ignores.
async function accessibilityNodes(page) {
  const cdp = await page.context().newCDPSession(page);
  const { nodes } = await cdp.send('Accessibility.getFullAXTree');
  await cdp.detach();
  return nodes;
}

module.exports = { findBrowser, quietFlags, settle, output, accessibilityNodes, shoot };
