// The page's first load on a slow phone, as Lighthouse simulates one (150 ms
// of latency, 1.6 Mbps down, 750 kbps up, the processor slowed four times),
// in Debian's chromium, headless, from a cold start each time: the first
// paint, and when the program waits for the first answer. Beside each, its
// floor, loaded in turn with the page under the same conditions: a bare
// page holding the same menu (the page's first screen and nothing else),
// and a bare page that fetches and compiles the same .wasm. Prints the
// medians, their spread and the ratios; with a second site (the page as it
// was, say) the same for it.
//
// Usage: node bench/web_load.js SITE_DIR [BASELINE_SITE_DIR] [LOADS]
//   (NODE_PATH=build/web/npm/node_modules)
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { sideBySide } = require('./side_by_side');
const { serve } = require('../tests/web/serve');

const [siteDir, baselineDir, loadsText = '5'] = process.argv.slice(2);
const loads = Number(loadsText);

// Looks from the page's first script on: the first paint with content,
// and the program waiting (or, on the bare page, the module compiled).
const watch = () => {
  window.loadTimes = {};
  new PerformanceObserver((list) => {
    const paint = list.getEntriesByName('first-contentful-paint')[0];
    if (paint) {
      window.loadTimes.paint = paint.startTime;
    }
  }).observe({ type: 'paint', buffered: true });
  const look = () => {
    if (!window.loadTimes.ready && window.skyquell && window.skyquell.waiting()) {
      window.loadTimes.ready = performance.now();
    }
    if (!window.loadTimes.ready) {
      requestAnimationFrame(look);
    }
  };
  requestAnimationFrame(look);
};

// The floors' pages, beside a copy of the site's .wasm.
function floorSite(dir) {
  const floor = fs.mkdtempSync(path.join(os.tmpdir(), 'floor-'));
  const page = fs.readFileSync(path.join(dir, 'index.html'), 'utf8');
  const menu = /<div class="turn" id="first-screen">[\s\S]*?<\/div>/.exec(page)[0];
  const head =
    '<!doctype html><html lang="en"><head><meta charset="utf-8">' +
    '<meta name="viewport" content="width=device-width, initial-scale=1"><title>Skyquell</title>';
  fs.writeFileSync(path.join(floor, 'menu.html'), `${head}</head><body><pre>${menu}</pre></body></html>`);
  const compile =
    "WebAssembly.compileStreaming(fetch('skyquell.wasm')).then(() => { window.loadTimes.ready = performance.now(); });";
  fs.writeFileSync(
    path.join(floor, 'wasm.html'),
    `${head}<script type="module">${compile}</script></head><body><pre>${menu}</pre></body></html>`,
  );
  for (const name of fs.readdirSync(dir).filter((file) => file.startsWith('skyquell.wasm'))) {
    fs.copyFileSync(path.join(dir, name), path.join(floor, name));
  }
  return floor;
}

async function coldLoad(browser, url, until) {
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
  await page.addInitScript(watch);
  await page.goto(url);
  await page.waitForFunction((what) => window.loadTimes && window.loadTimes[what], until, { timeout: 60000 });
  const times = await page.evaluate(() => window.loadTimes);
  await context.close();
  return times;
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// The page and its two floors, in turn, `loads` times.
async function measure(browser, url, dir) {
  const floor = floorSite(dir);
  const server = await serve(floor);
  const runs = { paint: [], ready: [], barePaint: [], bareReady: [] };
  try {
    for (let load = 0; load < loads; load += 1) {
      const page = await coldLoad(browser, url, 'ready');
      runs.paint.push(page.paint);
      runs.ready.push(page.ready);
      runs.barePaint.push((await coldLoad(browser, `${server.url}menu.html`, 'paint')).paint);
      runs.bareReady.push((await coldLoad(browser, `${server.url}wasm.html`, 'ready')).ready);
    }
  } finally {
    server.close();
    fs.rmSync(floor, { recursive: true, force: true });
  }
  return runs;
}

function report(name, figures) {
  const all = (list) => list.map((v) => v.toFixed(0)).join(', ');
  const line = (what, values, floorWhat, floor) => {
    const pairs = values.map((value, index) => value / floor[index]);
    console.log(
      `  ${what}: median ${median(values).toFixed(0)} ms (all ${all(values)}); ` +
        `${floorWhat}: median ${median(floor).toFixed(0)} ms (all ${all(floor)}): ` +
        `${(median(values) / median(floor)).toFixed(2)}× its floor (median of the loads' own ratios ` +
        `${median(pairs).toFixed(2)}, ${Math.min(...pairs).toFixed(2)}–${Math.max(...pairs).toFixed(2)})`,
    );
  };
  console.log(`${name}, ${loads} cold loads, each beside its floors:`);
  line('first paint', figures.paint, 'a bare page of the same menu', figures.barePaint);
  line('the program waiting', figures.ready, 'a bare page compiling the same .wasm', figures.bareReady);
}

sideBySide({ siteDir, baselineDir, flags: [], measure, report });
