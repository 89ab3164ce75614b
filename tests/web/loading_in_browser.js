// The page's loading, in Debian's chromium: the first session's bytes, a
// seed in the address, no JavaScript, answers typed before the program has
// come, the first paint; screenshots beside the site folder; and the page's
// figures (time to the menu, time for a long table).
//
// Usage: node loading_in_browser.js NATIVE_PROGRAM SITE_DIR [CHROMIUM]
'use strict';
const {
  assert,
  fs,
  path,
  screenshotDir,
  nativeSoFar,
  typeKeys,
  shown,
  seedOfPage,
  seedOfAddress,
  openPage,
  printSizes,
  run,
  settle,
  siteDir,
  output,
  mainMenuEnd,
} = require('./chromium_checks');
const { holdBack } = require('./browser');

// Pages of their own: a seed in the address, no JavaScript, a slow load.
async function seedsOfTheAddress(browser, url) {
  for (const seed of ['1234', '4294967295', '0']) {
    const page = await openPage(browser, `${url}?seed=${seed}`);
    await typeKeys(page, '3\n2\n');
    assert.equal(await output(page), nativeSoFar('3\n2\n', ['--seed', seed]));
    assert.equal(await page.textContent('#seed'), `Seed ${seed}`);
    await page.close();
  }
  for (const bad of ['4294967296', 'abc', '-1', '99999999999999999999999']) {
    const page = await openPage(browser, `${url}?seed=${bad}`);
    assert.match(await page.textContent('#log .notice'), new RegExp(`seed “${bad.slice(0, 40)}”.*0 to 4294967295`));
    assert.match(seedOfAddress(page), /^\d+$/);
    assert.equal(seedOfAddress(page), await seedOfPage(page));
    assert.ok(Number(seedOfAddress(page)) <= 4294967295);
    assert.ok((await output(page)).endsWith(mainMenuEnd + '\n'));
    await page.close();
  }
}

async function withoutScript(browser, url) {
  const page = await browser.newPage({ javaScriptEnabled: false });
  await page.goto(url);
  assert.match(await page.innerText('main'), /needs JavaScript/);
  for (const control of ['#answer', '#restart', '#save', '#seed']) {
    assert.equal(await page.isVisible(control), false, control);
  }
  await page.close();
}

// Opened as a file, where the browser loads no module, the page says how
// to serve it.
async function asAFile(browser) {
  const page = await browser.newPage();
  await page.goto(`file://${path.resolve(siteDir, 'index.html')}`);
  await page.waitForFunction(() => /has to be served/.test(document.querySelector('#log .loading').textContent));
  assert.match(await page.innerText('#log .loading'), /python3 -m http\.server 8000/);
  await page.close();
}

// The introduction is the largest text the page paints, wide and narrow:
// no block of the dialogue outgrows it, so the largest paint needs no
// program; and the program's download starts only once the page has
// painted, or, when the paint's entry is late (a loaded machine, a slow
// phone), at the latest 50 ms after the first frame (download.js).
const paintLate = 50; // ms
async function firstPaint(browser, url) {
  for (const [width, height] of [
    [1280, 800],
    [390, 844],
    [320, 640],
  ]) {
    const page = await browser.newPage({ viewport: { width, height } });
    await page.addInitScript(() => {
      requestAnimationFrame(() => {
        window.firstFrame = performance.now();
      });
    });
    await page.goto(url);
    await settle(page);
    const paint = await page.evaluate(
      () =>
        new Promise((resolve) => {
          new PerformanceObserver((list) => {
            const entries = list.getEntries();
            const [module] = performance.getEntriesByType('resource').filter((entry) => entry.name.endsWith('.wasm'));
            resolve({
              largest: entries[entries.length - 1].element.id,
              painted: performance.getEntriesByType('paint')[0].startTime,
              firstFrame: window.firstFrame,
              fetched: module.startTime,
            });
          }).observe({ type: 'largest-contentful-paint', buffered: true });
        }),
    );
    assert.equal(paint.largest, 'intro', `at ${width} px`);
    const afterPaint = paint.fetched > paint.painted;
    const paintLateToSay = paint.fetched >= paint.firstFrame + paintLate - 1;
    assert.ok(
      afterPaint || paintLateToSay,
      `at ${width} px the module was asked for before the first paint: ${JSON.stringify(paint)}`,
    );
    await page.close();
  }
}

// Before the program has arrived, the page shows its first screen and
// takes answers, which reach the program in order once it is there.
async function whileLoading(browser, url) {
  const page = await browser.newPage();
  const release = await holdBack(page, '**/skyquell.wasm');
  await page.goto(`${url}?seed=77`);
  const firstScreen = nativeSoFar('');
  assert.equal(await page.innerText('#log .loading'), 'Loading the program…');
  assert.equal(await page.textContent('#first-screen'), firstScreen);
  assert.equal(await page.evaluate(() => document.activeElement.id), 'answer');
  await page.keyboard.type('3');
  await page.keyboard.press('Enter');
  await page.keyboard.type('1');
  await page.keyboard.press('Enter');
  release();
  await settle(page);
  assert.equal(await page.locator('#log .loading').count(), 0);
  assert.equal(await output(page), nativeSoFar('3\n1\n', ['--seed', '77']));
  assert.equal(await shown(page), await page.evaluate(() => window.skyquell.transcript()));
  await page.close();
}

async function screenshots(browser, url) {
  fs.mkdirSync(screenshotDir, { recursive: true });
  for (const [width, height] of [
    [1280, 800],
    [1024, 600],
    [390, 844],
  ]) {
    const page = await openPage(browser, `${url}?seed=2026`, {
      viewport: { width, height },
    });
    await typeKeys(page, '2\n45\n1000000000\n4\n2\n2.5e8\n3\n1\n');
    const [, x, y] = (await output(page)).match(/The target is located at \((\d+), (\d+)\)\./);
    await typeKeys(page, '10\n45\n100\nn\n');
    await page.keyboard.type('3');
    const file = path.join(screenshotDir, `page-${width}x${height}.png`);
    await page.screenshot({ path: file });
    console.log(`screenshot: ${file} (target at ${x}, ${y})`);
    await page.close();
  }
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function timeToMenu(browser, url, loads) {
  const times = [];
  for (let load = 0; load < loads; load += 1) {
    const page = await browser.newPage();
    const started = Date.now();
    await page.goto(url);
    await page.waitForFunction((end) => window.skyquell && window.skyquell.output().includes(end), mainMenuEnd, {
      polling: 'raf',
    });
    await page.evaluate(() => window.skyquell.drawn());
    times.push(Date.now() - started);
    await page.close();
  }
  console.log(
    `figure: page opened to menu shown, median of ${loads} loads: ${median(times)} ms ` +
      `(all: ${times.join(', ')} ms)`,
  );
}

async function timeLongTable(browser, url, rows) {
  const page = await openPage(browser, url);
  await typeKeys(page, `2\n45\n100\n${rows}\n2\n`);
  const figures = await page.evaluate(async (end) => {
    const frames = [];
    let last = performance.now();
    let drawing = true;
    (function frame(now) {
      frames.push(now - last);
      last = now;
      if (drawing) {
        requestAnimationFrame(frame);
      }
    })(last);
    const started = performance.now();
    window.skyquell.type('0.001\r');
    while (!(window.skyquell.waiting() && window.skyquell.output().endsWith(end))) {
      await new Promise((resolve) => setTimeout(resolve, 5));
    }
    await window.skyquell.drawn();
    await new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
    const elapsed = performance.now() - started;
    drawing = false;
    return {
      elapsed,
      longestFrame: Math.max(...frames),
      heap: performance.memory && performance.memory.usedJSHeapSize,
    };
  }, `${mainMenuEnd}\n`);
  const text = await output(page);
  assert.equal(text.match(/^ *[\d.]+ {8} *[\d.]+$/gm).length, rows);
  assert.equal(await shown(page), await page.evaluate(() => window.skyquell.transcript()));
  console.log(
    `figure: a ${rows}-row Artillery Table printed and laid out in ${figures.elapsed.toFixed(0)} ms; ` +
      `longest gap between frames meanwhile ${figures.longestFrame.toFixed(0)} ms` +
      (figures.heap ? `; JS heap ${(figures.heap / 1048576).toFixed(0)} MB` : ''),
  );
  await page.close();
}

run({
  pages: [
    // The first page's requests are the first session's bytes.
    [
      'the first session loads',
      async (browser, url, server) => {
        const page = await openPage(browser, url);
        await page.close();
        printSizes(server.sent);
      },
    ],
    ['?seed=N replays the seed, over the whole range; a bad one is said and replaced', seedsOfTheAddress],
    ['without JavaScript the page says that it needs it', withoutScript],
    ['opened as a file the page says how to serve it', asAFile],
    ['before the program arrives the menu shows and answers are kept for it, in order', whileLoading],
    ['the introduction is the largest paint, and the program is fetched after the first paint', firstPaint],
    ['screenshots', screenshots],
  ],
  figures: async (browser, url) => {
    await timeToMenu(browser, url, 7);
    await timeLongTable(browser, url, 10000);
    if (process.env.SKYQUELL_LONG_TABLE) {
      await timeLongTable(browser, url, Number(process.env.SKYQUELL_LONG_TABLE));
    }
  },
});
