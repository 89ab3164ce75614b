// What the page's checks in Debian's chromium share (playwright-core): the
// native program to compare with, typing into the page, reading it back,
// its accessibility tree and axe-core, and a runner that gives each check a
// fresh page and then runs the checks that need pages of their own.
//
//   const { check, run, ... } = require('./chromium_checks');
//   check('name', async (page) => { ... });
//   run({ pages: [['name', async (browser, url) => { ... }]], figures: async (browser, url, server) => {} });
//
// The files that use it take: NATIVE_PROGRAM SITE_DIR [CHROMIUM]
'use strict';
const assert = require('assert/strict');
const { spawnSync } = require('child_process');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { chromium } = require('playwright-core');
const { serve } = require('./serve');
const { findBrowser, quietFlags, settle, output, accessibilityNodes, shoot, runChecks } = require('./browser');

const [nativeProgram, siteDir, browserPath = 'chromium'] = process.argv.slice(2);
const screenshotDir = path.join(path.dirname(path.resolve(siteDir)), 'screenshots');
if (!fs.existsSync(nativeProgram)) {
  console.error(`no native program at ${nativeProgram}: the web build makes one unless SKYQUELL_NATIVE names it`);
  process.exit(1);
}
const axeSource = fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');

// What the native program prints for `input`, its whole session.
function native(input, args = []) {
  return spawnSync(nativeProgram, args, { input, maxBuffer: 1 << 30 }).stdout.toString();
}
// The same without the empty line printed at the end of input: the page's session still waits.
const nativeSoFar = (input, args) => native(input, args).replace(/\n$/, '');

// Types `text` key by key into the answer field, Enter for each '\n', and
// waits for the program after each line.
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

// Presses a list of keys: a string of one or more characters is typed,
// a name such as 'ArrowLeft' is pressed.
async function pressAll(page, keys) {
  for (const key of keys) {
    if (/^[A-Z][A-Za-z]+$|\+/.test(key)) {
      await page.keyboard.press(key);
    } else {
      await page.keyboard.type(key);
    }
  }
}

async function paste(page, text) {
  await page.evaluate((pasted) => {
    const data = new DataTransfer();
    data.setData('text/plain', pasted);
    const target = document.getElementById('answer');
    target.dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }));
  }, text);
  await settle(page);
}

const shown = (page) => page.evaluate(() => document.getElementById('log').textContent);
const seedOfPage = (page) => page.evaluate(() => window.skyquell.seed());
const seedOfAddress = (page) => new URL(page.url()).searchParams.get('seed');

async function openPage(browser, url, options = {}) {
  const page = await browser.newPage({ viewport: { width: 1280, height: 800 }, acceptDownloads: true, ...options });
  const origin = new URL(url).origin;
  const foreign = [];
  page.on('request', (request) => {
    if (!request.url().startsWith(origin) && !request.url().startsWith('blob:')) {
      foreign.push(request.url());
    }
  });
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  page.on('requestfailed', (request) => errors.push(`failed: ${request.url()}`));
  page.on('console', (message) => {
    if (message.type() === 'error') {
      errors.push(message.text());
    }
  });
  await page.goto(url);
  await settle(page);
  page.foreign = foreign;
  page.errors = errors;
  return page;
}

// The accessibility tree's nodes that a screen reader reads.
const accessibilityTree = async (page) => (await accessibilityNodes(page)).filter((node) => !node.ignored);

const nameOf = (node) => (node.name ? node.name.value : '');
const roleOf = (node) => (node.role ? node.role.value : '');

async function axeViolations(page) {
  if (!(await page.evaluate(() => Boolean(window.axe)))) {
    await page.addScriptTag({ content: axeSource });
  }
  return page.evaluate(async () => {
    const result = await window.axe.run(document, {
      runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'] },
    });
    return result.violations.map(
      (violation) => `${violation.id}: ${violation.nodes.map((node) => node.target.join(' ')).join(', ')}`,
    );
  });
}

// Text of the page that lies outside the window, left or right; a table
// that scrolls sideways counts by its own box, not by its rows.
function textOutsideWindow(page) {
  return page.evaluate(() => {
    const width = document.documentElement.clientWidth;
    const outside = [];
    const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      if (node.parentElement.closest('.unseen')) {
        continue;
      }
      const scroller = node.parentElement.closest('.rows');
      const range = document.createRange();
      range.selectNodeContents(scroller || node);
      for (const box of scroller ? [scroller.getBoundingClientRect()] : range.getClientRects()) {
        if (box.width > 0 && (box.left < -0.5 || box.right > width + 0.5)) {
          outside.push(`${JSON.stringify(node.textContent.slice(0, 40))} at ${box.left}..${box.right}`);
        }
      }
    }
    return outside;
  });
}

function printSizes(sent) {
  const kib = (bytes) => `${(bytes / 1024).toFixed(1)} KiB`;
  let total = 0;
  for (const name of fs.readdirSync(siteDir)) {
    total += fs.statSync(path.join(siteDir, name)).size;
  }
  console.log(`figure: static folder ${kib(total)} in ${fs.readdirSync(siteDir).length} files`);
  for (const name of ['skyquell.wasm', 'skyquell.js', 'page.js', 'index.html']) {
    const bytes = fs.readFileSync(path.join(siteDir, name));
    console.log(`figure: ${name} ${kib(bytes.length)} raw, ${kib(zlib.gzipSync(bytes, { level: 9 }).length)} gzip`);
  }
  console.log(`figure: sent for the first session, gzip: ${kib(sent.bytes)} (${sent.files.join(', ')})`);
}

const mainMenuEnd = '(6) Quit the program';

const checks = [];
function check(name, body) {
  checks.push({ name, body });
}

// Every check on a fresh page, and so a fresh session; then those with
// pages of their own; then the figures.
function run({ pages = [], figures = async () => {} } = {}) {
  runChecks(async (attempt) => {
    const server = await serve(siteDir);
    const { url } = server;
    const browser = await chromium.launch({
      executablePath: findBrowser(browserPath),
      args: quietFlags,
    });
    try {
      for (const { name, body } of checks) {
        await attempt(name, async () => {
          const page = await openPage(browser, url);
          try {
            await body(page);
            assert.deepEqual(page.foreign, [], 'the page asked another host');
            assert.deepEqual(page.errors, [], 'the page raised errors');
          } finally {
            await page.close();
          }
        });
      }
      for (const [name, body] of pages) {
        await attempt(name, () => body(browser, url, server));
      }
      await figures(browser, url, server);
    } finally {
      await browser.close();
      server.close();
    }
  });
}

module.exports = {
  assert,
  fs,
  path,
  siteDir,
  screenshotDir,
  native,
  nativeSoFar,
  typeKeys,
  pressAll,
  paste,
  shown,
  seedOfPage,
  seedOfAddress,
  openPage,
  accessibilityTree,
  nameOf,
  roleOf,
  axeViolations,
  textOutsideWindow,
  printSizes,
  check,
  run,
  settle,
  output,
  shoot,
  mainMenuEnd,
};
