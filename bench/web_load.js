// The page's first load on a slow phone, as Lighthouse simulates one (150 ms
// of latency, 1.6 Mbps down, 750 kbps up, the processor slowed four times),
// in Debian's chromium, headless, from a cold start each time: when the
// main menu is in the page, and when the program waits for the first
// answer. Prints the median of the loads and each; with a second site (the
// page as it was, say) the same side by side, and the ratio.
//
// Usage: node bench/web_load.js SITE_DIR [BASELINE_SITE_DIR] [LOADS]
//   (NODE_PATH=build/web/npm/node_modules)
'use strict';
const { sideBySide } = require('./side_by_side');

const [siteDir, baselineDir, loadsText = '5'] = process.argv.slice(2);
const loads = Number(loadsText);
const menuEnd = '(6) Quit the program';

// Looks every frame from the page's first script on: the menu's last line
// in the dialogue, and the program waiting.
const watch = (end) => {
  window.loadTimes = {};
  const look = () => {
    const log = document.getElementById('log');
    if (!window.loadTimes.menu && log && log.textContent.includes(end)) {
      window.loadTimes.menu = performance.now();
    }
    if (!window.loadTimes.ready && window.skyquell && window.skyquell.waiting()) {
      window.loadTimes.ready = performance.now();
    }
    if (!window.loadTimes.ready) {
      requestAnimationFrame(look);
    }
  };
  requestAnimationFrame(look);
};

async function coldLoad(browser, url) {
  const context = await browser.newContext({ viewport: { width: 412, height: 823 }, isMobile: true });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', {
    offline: false,
    latency: 150,
    downloadThroughput: (1.6 * 1024 * 1024) / 8,
    uploadThroughput: (750 * 1024) / 8,
  });
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  await page.addInitScript(watch, menuEnd);
  await page.goto(url);
  await page.waitForFunction(() => window.loadTimes && window.loadTimes.ready, null, { timeout: 60000 });
  const times = await page.evaluate(() => window.loadTimes);
  await context.close();
  return times;
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function measure(browser, url) {
  const runs = [];
  for (let load = 0; load < loads; load += 1) {
    runs.push(await coldLoad(browser, url));
  }
  return { menu: runs.map((run) => run.menu), ready: runs.map((run) => run.ready) };
}

function report(name, figures, base) {
  const line = (what, values, baseValues) => {
    const ratio = baseValues ? ` (${(median(values) / median(baseValues)).toFixed(2)} of the baseline's)` : '';
    console.log(
      `  ${what}: median ${median(values).toFixed(0)} ms${ratio}; all ${values.map((v) => v.toFixed(0)).join(', ')}`,
    );
  };
  console.log(`${name}, ${loads} cold loads:`);
  line('the main menu in the page', figures.menu, base && base.menu);
  line('the program waiting for an answer', figures.ready, base && base.ready);
}

sideBySide({ siteDir, baselineDir, flags: [], measure, report });
