// The page as a game players keep, in Debian's chromium: play with the
// network off after a first visit, which sends each file once, a new
// release's files taking the old ones' place, the web app manifest, a game offered back in a new tab, a
// link that replays a game in a fresh profile, and the notices of a
// damaged link and of a storage that refuses.
//
// Usage: node keeping_in_browser.js NATIVE_PROGRAM SITE_DIR [CHROMIUM]
'use strict';
const assert = require('assert/strict');
const { spawnSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { chromium } = require('playwright-core');
const { serve } = require('./serve');
const { findBrowser, quietFlags, settle, output, shoot, runChecks } = require('./browser');

const [nativeProgram, siteDir, browserPath = 'chromium'] = process.argv.slice(2);
const executablePath = findBrowser(browserPath);

const nativeSoFar = (input, seed) =>
  spawnSync(nativeProgram, ['--seed', seed], { input }).stdout.toString().replace(/\n$/, '');

async function opened(context, url) {
  const page = await context.newPage();
  page.errors = [];
  page.on('pageerror', (error) => page.errors.push(error.message));
  await page.goto(url);
  await settle(page);
  return page;
}

const typeAll = async (page, text) => {
  await page.evaluate((typed) => window.skyquell.type(typed), text);
  await settle(page);
};

// A Target Practice visit that ends in a hit, then back to the main menu.
async function targetVisit(page) {
  await typeAll(page, '3\n1\n');
  const [, x, y] = (await output(page)).match(/The target is located at \((\d+), (\d+)\)\./);
  const answers = `3\n1\n${shoot(x, y)}4\n`;
  await typeAll(page, shoot(x, y) + '4\n');
  return answers;
}

const checks = [];
const check = (name, body) => checks.push({ name, body });

check(
  'with the network off after a first visit, a reload plays a whole Target Practice visit',
  async (browser, url) => {
    const context = await browser.newContext();
    const page = await opened(context, `${url}?seed=31`);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await context.setOffline(true);
    await page.reload();
    await settle(page);
    const answers = await targetVisit(page);
    assert.match(await output(page), /You hit the target 1 times\./);
    assert.equal(await output(page), nativeSoFar(answers, '31'));
    await context.close();
  },
);

// The offline copy is made of what the visit loaded, which the browser
// holds: the server answers each of the worker's requests "not modified".
// A file the page never asked for is fetched only once asked for, and
// then kept.
check('a first visit sends each file once, and a file it never loaded is kept once asked for', async (browser) => {
  const server = await serve(siteDir);
  try {
    const context = await browser.newContext();
    const page = await opened(context, `${server.url}?seed=31`);
    await page.evaluate(() => navigator.serviceWorker.ready);
    const visit = [...server.sent.files];
    assert.ok(!visit.includes('/icon-192.png') && !visit.includes('/skyquell.js'), visit.join(' '));
    // Now in the worker's hands, the page asks for the icon once.
    await page.reload();
    await settle(page);
    const icon = () =>
      page.evaluate(() =>
        fetch('icon-192.png')
          .then((response) => response.arrayBuffer())
          .then((body) => body.byteLength),
      );
    const size = fs.statSync(path.join(siteDir, 'icon-192.png')).size;
    assert.equal(await icon(), size);
    await context.setOffline(true);
    assert.equal(await icon(), size);
    // The page under its other name, too.
    await page.goto(`${server.url}index.html?seed=31`);
    await settle(page);
    assert.equal(await output(page), nativeSoFar('', '31'));
    const sent = server.sent.files;
    assert.deepEqual(
      sent.filter((name, index) => sent.indexOf(name) !== index),
      [],
      `sent: ${sent.join(' ')}`,
    );
    assert.ok(sent.includes('/icon-192.png'));
    await context.close();
  } finally {
    server.close();
  }
});

check("a new release's site takes the old one's place in the cache, whole", async (browser) => {
  const copy = fs.mkdtempSync(path.join(os.tmpdir(), 'site-'));
  fs.cpSync(siteDir, copy, { recursive: true });
  const server = await serve(copy);
  try {
    const context = await browser.newContext();
    let page = await opened(context, server.url);
    await page.evaluate(() => navigator.serviceWorker.ready);
    const [first] = await page.evaluate(() => caches.keys());
    // The next release: another style, and so another worker.
    fs.appendFileSync(path.join(copy, 'dialogue.css'), '\n/* the next release */\n');
    const worker = path.join(copy, 'service_worker.js');
    fs.writeFileSync(
      worker,
      fs.readFileSync(worker, 'utf8').replace(/const release = "[0-9a-f]+"/, 'const release = "next"'),
    );
    for (const suffix of ['.br', '.gz']) {
      fs.rmSync(worker + suffix, { force: true });
      fs.rmSync(path.join(copy, `dialogue.css${suffix}`), { force: true });
    }
    // The browser finds the new worker and installs it, the old page open.
    await page.evaluate(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      await registration.update();
      const next = registration.installing || registration.waiting;
      if (next && next.state === 'installing') {
        await new Promise((resolve) => next.addEventListener('statechange', resolve));
      }
    });
    // The old page is closed; the next one is the new release's.
    await page.close();
    page = await opened(context, server.url);
    await page.waitForFunction(() => caches.keys().then((names) => names.join() === 'skyquell-next'), null, {
      timeout: 10000,
      polling: 100,
    });
    assert.notEqual(first, 'skyquell-next');
    const style = await page.evaluate(() => fetch('dialogue.css').then((response) => response.text()));
    assert.ok(style.endsWith('/* the next release */\n'));
    await context.close();
  } finally {
    server.close();
    fs.rmSync(copy, { recursive: true, force: true });
  }
});

check('the web app manifest makes the page installable', async (browser, url) => {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'profile-'));
  const context = await chromium.launchPersistentContext(profile, { executablePath, args: quietFlags });
  try {
    const page = await opened(context, url);
    await page.evaluate(() => navigator.serviceWorker.ready);
    const cdp = await context.newCDPSession(page);
    assert.deepEqual((await cdp.send('Page.getInstallabilityErrors')).installabilityErrors, []);
    assert.deepEqual((await cdp.send('Page.getAppManifest')).errors, []);
  } finally {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
});

check('a game closed and opened again in a new tab is offered, and resumes as it was', async (browser, url) => {
  const context = await browser.newContext();
  let page = await opened(context, `${url}?seed=42`);
  await typeAll(page, '3\n1\n10\n');
  await page.close();
  page = await opened(context, url);
  assert.equal(await page.textContent('.offer p'), 'Your last game is kept: Target Practice, seed 42, 3 answers.');
  // Starting afresh keeps the fresh session and offers nothing more.
  const fresh = await page.evaluate(() => window.skyquell.seed());
  await page.click('text=Start afresh');
  assert.equal(await page.locator('.offer').count(), 0);
  assert.equal(await page.evaluate(() => window.skyquell.seed()), fresh);
  await page.close();
  page = await opened(context, url);
  await page.click('text=Resume it');
  await settle(page);
  assert.equal(await page.evaluate(() => window.skyquell.seed()), '42');
  assert.equal(await output(page), nativeSoFar('3\n1\n10\n', '42'));
  assert.match(
    await page.$$eval('#spoken p', (paragraphs) => paragraphs.map((p) => p.textContent).join('\n')),
    /^Your game is resumed\. Please enter the elevation of the barrel in degrees:$/m,
  );
  assert.deepEqual(page.errors, []);
  await context.close();
});

check('a copied link replays the game in a fresh profile, and the visitor plays on', async (browser, url) => {
  const context = await browser.newContext();
  await context.grantPermissions(['clipboard-read', 'clipboard-write']);
  const page = await opened(context, `${url}?seed=9`);
  await typeAll(page, '2\n45\n100\n20\n2\n5\n1\n1\n3\n4\n');
  await page.click('#share');
  await page.waitForSelector('text=A link to this game is copied');
  const link = await page.evaluate(() => navigator.clipboard.readText());
  assert.equal(link, await page.evaluate(() => window.skyquell.gameLink()));
  await context.close();
  const elsewhere = await browser.newContext();
  const visitor = await opened(elsewhere, link);
  assert.equal(await output(visitor), nativeSoFar('2\n45\n100\n20\n2\n5\n1\n1\n3\n4\n', '9'));
  assert.equal(new URL(visitor.url()).hash, '');
  await typeAll(visitor, '5\n');
  assert.equal(await output(visitor), nativeSoFar('2\n45\n100\n20\n2\n5\n1\n1\n3\n4\n5\n', '9'));
  await elsewhere.close();
});

check(
  'a damaged link, a storage that refuses and a kept game that cannot be read each say so',
  async (browser, url) => {
    const context = await browser.newContext();
    for (const hash of ['#game=%%%', '#game=AAAA', '#game=i4aKiwYA']) {
      const page = await opened(context, `${url}?seed=3${hash}`);
      assert.match(
        await page.textContent('#log .notice'),
        /^The link’s game could not be read: nothing of it was played/,
      );
      assert.equal(await output(page), nativeSoFar('', '3'));
      await page.close();
    }
    const refusing = await browser.newContext();
    await refusing.addInitScript(() => {
      Storage.prototype.setItem = () => {
        throw new DOMException('full', 'QuotaExceededError');
      };
    });
    const page = await opened(refusing, `${url}?seed=4`);
    await typeAll(page, '1\n1\n3\n4\n0\n0\n');
    assert.equal(await page.locator('#log .notice', { hasText: 'will not keep the game' }).count(), 1);
    assert.match(await output(page), /The distance between the two points is 5 feet\./);
    await refusing.close();
    // A kept game spoilt in its storage: offered, it cannot be resumed.
    const spoilt = await opened(context, `${url}?seed=6`);
    await typeAll(spoilt, '3\n');
    await spoilt.evaluate(() => {
      const head = Object.keys(localStorage).find((key) => /^skyquell-game-[^/]+$/.test(key));
      const [[chunk]] = JSON.parse(localStorage.getItem(head)).chunks;
      localStorage.setItem(`${head}/${chunk}`, '[3');
    });
    await spoilt.close();
    const next = await opened(context, url);
    await next.click('text=Resume it');
    assert.match(
      await next.textContent('#log .notice'),
      /^The kept game could not be read, so this is a new session\.$/,
    );
    assert.equal(await output(next), nativeSoFar('', await next.evaluate(() => window.skyquell.seed())));
    await context.close();
  },
);

runChecks(async (attempt) => {
  const server = await serve(siteDir);
  const browser = await chromium.launch({ executablePath, args: quietFlags });
  try {
    for (const { name, body } of checks) {
      await attempt(name, () => body(browser, server.url));
    }
  } finally {
    await browser.close();
    server.close();
  }
});
