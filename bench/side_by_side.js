// What the page's benchmarks share: chromium with the machine's quiet
// flags, each site served on a loopback port in turn, and the figures of a
// site printed beside those of a second one (the page as it was, say).
//
//   sideBySide({ siteDir, baselineDir, flags, measure: (browser, url, dir) => figures,
//                report: (name, figures, baseFigures) => {} });
'use strict';
const { chromium } = require('playwright-core');
const { serve } = require('../tests/web/serve');
const { findBrowser, quietFlags } = require('../tests/web/browser');

async function measureSite(browser, dir, measure) {
  const server = await serve(dir);
  try {
    return await measure(browser, server.url, dir);
  } finally {
    server.close();
  }
}

async function run({ siteDir, baselineDir, flags, measure, report }) {
  const browser = await chromium.launch({
    executablePath: findBrowser(process.env.CHROMIUM || 'chromium'),
    args: [...quietFlags, ...flags],
  });
  try {
    const figures = await measureSite(browser, siteDir, measure);
    const base = baselineDir ? await measureSite(browser, baselineDir, measure) : null;
    report(siteDir, figures, base);
    if (base) {
      report(baselineDir, base, null);
    }
  } finally {
    await browser.close();
  }
}

// Runs the benchmark and ends the process with its outcome.
function sideBySide({ flags = [], ...benchmark }) {
  run({ flags, ...benchmark }).catch((error) => {
    console.error(error);
    process.exit(1);
  });
}

module.exports = { sideBySide };
