// The bytes of a first visit, in Debian's chromium, headless, each in a
// fresh profile: what the server sends from the page's request until the
// program waits and the offline copy is made, beside its floor, each file
// the visit asked for sent once. The server sends validators and answers a
// copy the browser holds with 304 (tests/web/serve.js), as static hosts do.
// With a second site (the page as it was, say) the same side by side.
//
// Usage: node bench/web_visit.js SITE_DIR [BASELINE_SITE_DIR] [VISITS]
//   (NODE_PATH=build/web/npm/node_modules)
'use strict';
const { chromium } = require('playwright-core');
const { serve } = require('../tests/web/serve');
const { findBrowser, quietFlags } = require('../tests/web/browser');

const [siteDir, baselineDir, visitsText = '3'] = process.argv.slice(2);
const visits = Number(visitsText);
const quiet = 1000; // ms without a request: the visit is over

async function untilQuiet(sent) {
  let seen = -1;
  while (seen !== sent.files.length + sent.held.length) {
    seen = sent.files.length + sent.held.length;
    await new Promise((resolve) => setTimeout(resolve, quiet));
  }
}

async function visit(browser, dir) {
  const server = await serve(dir);
  try {
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.goto(server.url);
    await page.waitForFunction(() => window.skyquell && window.skyquell.waiting(), null, { timeout: 60000 });
    const load = server.sent.bytes;
    await page.evaluate(() => navigator.serviceWorker.ready);
    await untilQuiet(server.sent);
    await context.close();
    const { bytes, files, held, sizes } = server.sent;
    const once = Object.values(sizes).reduce((sum, size) => sum + size, 0);
    const twice = files.filter((name, index) => files.indexOf(name) !== index);
    return { load, bytes, once, twice, held: held.length };
  } finally {
    server.close();
  }
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

function report(dir, runs) {
  const bytes = runs.map((run) => run.bytes);
  const once = runs.map((run) => run.once);
  console.log(`${dir}, ${runs.length} first visits:`);
  console.log(
    `  sent ${median(bytes)} bytes (all ${bytes.join(', ')}), each file once ${median(once)} ` +
      `(all ${once.join(', ')}): ${(median(bytes) / median(once)).toFixed(2)}× its floor`,
  );
  const [last] = runs.slice(-1);
  console.log(
    `  until the program waits: ${last.load} bytes; answered 304: ${last.held}; ` +
      `sent twice: ${[...new Set(last.twice)].join(' ') || 'none'}`,
  );
}

(async () => {
  const browser = await chromium.launch({
    executablePath: findBrowser(process.env.CHROMIUM || 'chromium'),
    args: quietFlags,
  });
  try {
    const sites = [siteDir, ...(baselineDir ? [baselineDir] : [])];
    const runs = new Map(sites.map((dir) => [dir, []]));
    // In turn, so that both see the same machine.
    for (let run = 0; run < visits; run += 1) {
      for (const dir of sites) {
        runs.get(dir).push(await visit(browser, dir));
      }
    }
    sites.forEach((dir) => report(dir, runs.get(dir)));
  } finally {
    await browser.close();
  }
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
