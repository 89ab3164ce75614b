// What every browser test and audit shares: where Debian's chromium is and
// the flags that keep it from reaching for hosts this machine cannot reach
// (the build's, web/build/browser.cjs), and the steps the page's tests take
// in it.
'use strict';
const { shoot } = require('./aiming');
const { findBrowser, quietFlags } = require('../../web/build/browser.cjs');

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

// Holds back the page's requests for files matching `pattern` until the
// function it gives is called, as a slow line would.
async function holdBack(page, pattern) {
  let release;
  const held = new Promise((resolve) => {
    release = resolve;
  });
  await page.route(pattern, async (route) => {
    await held;
    await route.continue();
  });
  return release;
}

module.exports = { findBrowser, quietFlags, settle, output, accessibilityNodes, shoot, holdBack };
