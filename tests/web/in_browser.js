// The page in a real browser: Debian's chromium, headless, driven by
// playwright-core. The static folder is served on a loopback port; whole
// sessions are typed key by key and the terminal's text is read back and
// compared with what the native program prints for the same input. Prints
// the page's figures (sizes, time to the menu, time for a long table) and
// saves a screenshot beside the folder.
//
// Usage: node in_browser.js NATIVE_PROGRAM SITE_DIR [CHROMIUM]
'use strict';
const assert = require('assert/strict');
const { spawnSync } = require('child_process');
const fs = require('fs');
const http = require('http');
const path = require('path');
const zlib = require('zlib');
const { chromium } = require('playwright-core');

const [nativeProgram, siteDir, browserPath = 'chromium'] = process.argv.slice(2);
const screenshotDir = path.join(path.dirname(path.resolve(siteDir)), 'screenshots');
if (!fs.existsSync(nativeProgram)) {
  console.error(`no native program at ${nativeProgram}: build it first (cmake --workflow --preset ci)`);
  process.exit(1);
}

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
};

function serve(folder) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    const file = path.join(path.resolve(folder), name === '/' ? 'index.html' : name);
    if (!file.startsWith(path.resolve(folder)) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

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

function native(input, args = []) {
  return spawnSync(nativeProgram, args, { input }).stdout.toString();
}

// The terminal's text, one string per line, trailing blanks cut.
async function screenText(page) {
  return page.evaluate(() => {
    const buffer = window.skyquell.terminal.buffer.active;
    const lines = [];
    for (let row = 0; row < buffer.length; row += 1) {
      const line = buffer.getLine(row);
      const text = line.translateToString(true);
      if (line.isWrapped && lines.length) {
        lines[lines.length - 1] += text;
      } else {
        lines.push(text);
      }
    }
    while (lines.length && lines[lines.length - 1] === '') {
      lines.pop();
    }
    return lines.join('\n');
  });
}

// Waits until the program waits for input and the terminal has drawn it all.
async function settle(page) {
  await page.waitForFunction(() => window.skyquell.waiting() || window.skyquell.ended(), null,
    { timeout: 10000 });
  await page.evaluate(() => window.skyquell.drawn());
}

// Types `text` key by key, Enter for each '\n', and waits for the program.
async function typeKeys(page, text) {
  for (const piece of text.split(/(\n)/)) {
    if (piece === '\n') {
      await page.keyboard.press('Enter');
      await settle(page);
    } else if (piece) {
      await page.keyboard.type(piece);
    }
  }
}

async function paste(page, text) {
  await page.evaluate((pasted) => {
    const data = new DataTransfer();
    data.setData('text/plain', pasted);
    const target = document.querySelector('#terminal textarea');
    target.dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true }));
  }, text);
  await settle(page);
}

const output = (page) => page.evaluate(() => window.skyquell.output());

async function openPage(browser, url) {
  const page = await browser.newPage({ viewport: { width: 1200, height: 800 }, acceptDownloads: true });
  const origin = new URL(url).origin;
  const foreign = [];
  page.on('request', (request) => {
    if (!request.url().startsWith(origin)) {
      foreign.push(request.url());
    }
  });
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(url);
  await settle(page);
  page.foreign = foreign;
  page.errors = errors;
  return page;
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

function printSizes() {
  let total = 0;
  for (const name of fs.readdirSync(siteDir)) {
    total += fs.statSync(path.join(siteDir, name)).size;
  }
  const sizes = ['skyquell.wasm', 'skyquell.js'].map((name) => {
    const bytes = fs.readFileSync(path.join(siteDir, name));
    return { name, raw: bytes.length, gzip: zlib.gzipSync(bytes, { level: 9 }).length };
  });
  const kib = (bytes) => `${(bytes / 1024).toFixed(1)} KiB`;
  console.log(`figure: static folder ${kib(total)} in ${fs.readdirSync(siteDir).length} files`);
  for (const size of sizes) {
    console.log(`figure: ${size.name} ${kib(size.raw)} raw, ${kib(size.gzip)} gzip`);
  }
  const gzip = sizes.reduce((sum, size) => sum + size.gzip, 0);
  console.log(`figure: module and its script together ${kib(gzip)} gzip`);
}

const checks = [];
function check(name, body) {
  checks.push({ name, body });
}

const mainMenuEnd = '(6) Quit the program';

check('the start screen is the native program\'s, the cursor waiting below the menu', async (page) => {
  const expected = native('').replace(/\n$/, '');
  assert.equal(await output(page), expected);
  assert.equal(await screenText(page), expected.replace(/\n$/, ''));
  const cursor = await page.evaluate(() => window.skyquell.terminal.buffer.active.cursorY);
  assert.equal(cursor, expected.split('\n').length - 1);
  assert.ok((await page.evaluate(() => window.skyquell.terminal.cols)) >= 80);
});

check('a Basic Calculations screen as the native program prints it', async (page) => {
  const input = '1\n1\n0\n0\n3\n4\n5\n';
  await typeKeys(page, input);
  assert.equal(await output(page), native(input).replace(/\n$/, ''));
  assert.match(await screenText(page), /The distance between the two points is 5 feet\./);
});

check('a short Artillery Table as the native program prints it', async (page) => {
  const input = '2\n45\n100\n5\n1\n2.5\n';
  await typeKeys(page, input);
  assert.equal(await output(page), native(input).replace(/\n$/, ''));
});

check('a Target Practice hit aimed at the printed target', async (page) => {
  await typeKeys(page, '3\n1\n');
  const [, x, y] = (await screenText(page)).match(/The target is located at \((\d+), (\d+)\)\./);
  const PI = 3.14159;
  const dx = Number(x) - 2500;
  let angle = (Math.atan2(Number(y), dx) * 180) / PI;
  const speed = Math.sqrt(Math.hypot(dx, Number(y)) * 32.172) / (5280 / 3600);
  await typeKeys(page, `${angle.toFixed(6)}\n45\n${speed.toFixed(6)}\n`);
  assert.match(await screenText(page), /You have hit the target\. You can now choose a new target\./);
  fs.mkdirSync(screenshotDir, { recursive: true });
  await page.screenshot({ path: path.join(screenshotDir, 'page.png') });
  console.log(`screenshot: ${path.join(screenshotDir, 'page.png')}`);
  await typeKeys(page, '4\n');
  assert.match(await screenText(page), /You hit the target 1 times\./);
});

check('a bad token and its complaint, as at the console', async (page) => {
  const input = '1\n2\nabc\n';
  await typeKeys(page, input);
  assert.equal(await output(page), native(input).replace(/\n$/, ''));
  assert.match(await screenText(page), /abc\nPlease enter a number\. $/m);
});

check('Backspace edits the line being typed', async (page) => {
  await page.keyboard.type('72');
  await page.keyboard.press('Backspace');
  await page.keyboard.press('Backspace');
  await typeKeys(page, '1\n');
  assert.match(await screenText(page), /\(6\) Quit the program\n1\n\nBasic Calculations\n/);
  assert.equal(await output(page), native('1\n').replace(/\n$/, ''));
});

check('Backspace goes back across a line that has wrapped', async (page) => {
  const columns = await page.evaluate(() => window.skyquell.terminal.cols);
  for (const count of [columns, columns + 3]) {
    await page.keyboard.type('x'.repeat(count));
    for (let i = 0; i < count; i += 1) {
      await page.keyboard.press('Backspace');
    }
  }
  await typeKeys(page, '1\n');
  assert.match(await screenText(page), /\(6\) Quit the program\n1\n\nBasic Calculations\n/);
  assert.equal(await output(page), native('1\n').replace(/\n$/, ''));
});

check('Ctrl-D sends a typed line as it stands, and again ends the input', async (page) => {
  await page.keyboard.type('6');
  await page.keyboard.press('Control+D');
  await page.keyboard.press('Control+D');
  await settle(page);
  assert.ok(await page.evaluate(() => window.skyquell.ended()));
  assert.equal(await output(page), native('6'));
});

check('a pasted block is taken line by line', async (page) => {
  await paste(page, '1\n1\n0 0\n30 40\n');
  assert.match(await screenText(page), /The distance between the two points is 50 feet\./);
  assert.equal(await output(page), native('1\n1\n0 0\n30 40\n').replace(/\n$/, ''));
});

check('the end of the session, a new one from the page, and Ctrl-D', async (page) => {
  const firstSeed = await page.evaluate(() => window.skyquell.seed());
  await typeKeys(page, '6\n');
  assert.ok(await page.evaluate(() => window.skyquell.ended()));
  assert.match(await screenText(page), /You have chosen to quit\. {2}Goodbye\n\n+ *The session has ended\./);
  assert.equal(await page.textContent('#status'), 'The session has ended.');
  assert.ok(await page.isVisible('#restart'));
  await page.keyboard.press('Enter');
  await settle(page);
  assert.notEqual(await page.evaluate(() => window.skyquell.seed()), firstSeed);
  assert.equal(await output(page), native('').replace(/\n$/, ''));
  await page.keyboard.press('Control+D');
  await settle(page);
  assert.ok(await page.evaluate(() => window.skyquell.ended()));
  await page.click('#restart');
  await settle(page);
  assert.equal(await output(page), native('').replace(/\n$/, ''));
});

check('a narrow window keeps 80 columns, a wide one gets more', async (page) => {
  await page.setViewportSize({ width: 480, height: 600 });
  await page.waitForFunction(() => window.skyquell.terminal.cols === 80);
  await page.setViewportSize({ width: 1600, height: 900 });
  await page.waitForFunction(() => window.skyquell.terminal.cols > 120);
});

check('a new session needs no network once the page is loaded', async (page) => {
  await page.context().setOffline(true);
  await typeKeys(page, '6\n');
  await page.click('#restart');
  await settle(page);
  assert.equal(await output(page), native('').replace(/\n$/, ''));
  await page.context().setOffline(false);
});

check('the saved transcript is the session as it appeared', async (page) => {
  await typeKeys(page, '7\n');
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#save')]);
  const saved = fs.readFileSync(await download.path(), 'utf8');
  assert.equal(saved, `${native('7\n').replace(/\n$/, '').replace(mainMenuEnd + '\n', mainMenuEnd + '\n7\n')}`);
});

async function replaysSeed(browser, url) {
  const page = await openPage(browser, `${url}?seed=1234`);
  await typeKeys(page, '3\n2\n');
  assert.equal(await output(page), native('3\n2\n', ['--seed', '1234']).replace(/\n$/, ''));
  await page.close();
}

async function timeToMenu(browser, url, loads) {
  const times = [];
  for (let load = 0; load < loads; load += 1) {
    const page = await browser.newPage();
    const started = Date.now();
    await page.goto(url);
    await page.waitForFunction((end) => window.skyquell && window.skyquell.output().includes(end),
      mainMenuEnd, { polling: 'raf' });
    await page.evaluate(() => window.skyquell.drawn());
    times.push(Date.now() - started);
    await page.close();
  }
  console.log(`figure: page opened to menu shown, median of ${loads} loads: ${median(times)} ms ` +
    `(all: ${times.join(', ')} ms)`);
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
    const elapsed = performance.now() - started;
    drawing = false;
    return { elapsed, longestFrame: Math.max(...frames) };
  }, `${mainMenuEnd}\n`);
  const text = await output(page);
  assert.equal(text.match(/^ *[\d.]+ {8} *[\d.]+$/gm).length, rows);
  console.log(`figure: a ${rows}-row Artillery Table printed and drawn in ${figures.elapsed.toFixed(0)} ms; ` +
    `longest gap between frames meanwhile ${figures.longestFrame.toFixed(0)} ms`);
  await page.close();
}

(async () => {
  const server = await serve(siteDir);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const browser = await chromium.launch({
    executablePath: findBrowser(browserPath),
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync'],
  });
  let failed = 0;
  try {
    // A fresh page, and so a fresh session, for each check.
    for (const { name, body } of checks) {
      const page = await openPage(browser, url);
      try {
        await body(page);
        assert.deepEqual(page.foreign, [], 'the page asked another host');
        assert.deepEqual(page.errors, [], 'the page raised errors');
        console.log(`ok: ${name}`);
      } catch (error) {
        failed += 1;
        console.log(`FAILED: ${name}\n${error.stack}`);
      }
      await page.close();
    }
    await replaysSeed(browser, url).then(() => console.log('ok: ?seed=N replays the seed'),
      (error) => {
        failed += 1;
        console.log(`FAILED: ?seed=N replays the seed\n${error.stack}`);
      });
    printSizes();
    await timeToMenu(browser, url, 7);
    await timeLongTable(browser, url, 10000);
  } finally {
    await browser.close();
    server.close();
  }
  if (failed) {
    console.log(`${failed} browser checks failed`);
    process.exit(1);
  }
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
