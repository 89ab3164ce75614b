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

// Runs a file's checks: `main(attempt)` tries each with
// `attempt(name, body)`, which says it ok (with its time) or FAILED with its
// stack. The process ends with status 1 when any check failed or `main`
// itself threw.
function runChecks(main) {
  let failed = 0;
  const attempt = async (name, body) => {
    const started = Date.now();
    try {
      await body();
      console.log(`ok: ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
    } catch (error) {
      failed += 1;
      console.log(`FAILED: ${name}\n${error.stack}`);
    }
  };
  main(attempt).then(
    () => {
      if (failed) {
        console.log(`${failed} checks failed`);
        process.exit(1);
      }
    },
    (error) => {
      console.error(error);
      process.exit(1);
    },
  );
}

module.exports = { findBrowser, quietFlags, settle, output, accessibilityNodes, shoot, holdBack, runChecks };
