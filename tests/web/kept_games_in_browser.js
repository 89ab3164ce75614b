// Kept games and long games in Debian's chromium, played as a careless or
// hostile player would: four tabs at once, one with a long game; a tab
// opened from a playing tab; links of a hundred thousand and a million
// answers, and a reload after each; a seed out of range in a link and in
// storage; a kept game's count tampered with; and a shot's number near the
// top of the Target Practice picture.
//
// Usage: node kept_games_in_browser.js NATIVE_PROGRAM SITE_DIR [CHROMIUM]
'use strict';
const assert = require('assert/strict');
const { spawnSync } = require('child_process');
const { chromium } = require('playwright-core');
const { serve } = require('./serve');
const { findBrowser, quietFlags, settle, output, runChecks } = require('./browser');

const [nativeProgram, siteDir, browserPath = 'chromium'] = process.argv.slice(2);
const executablePath = findBrowser(browserPath);

// The native program's output for `input`, without the empty line it
// prints at the end of input: the page's session still waits.
const nativeSoFar = (input, seed) =>
  spawnSync(nativeProgram, ['--seed', seed], { input, maxBuffer: 1 << 30 })
    .stdout.toString()
    .replace(/\n$/, '');

// A long replay takes its time: the page is waited for as long.
async function settleLong(page) {
  await page.waitForFunction(() => window.skyquell && (window.skyquell.waiting() || window.skyquell.ended()), null, {
    timeout: 600000,
    polling: 250,
  });
  await page.evaluate(() => window.skyquell.drawn());
}

async function opened(context, url, { long = false } = {}) {
  const page = await context.newPage();
  page.errors = [];
  page.on('pageerror', (error) => page.errors.push(error.message));
  await page.goto(url);
  await (long ? settleLong(page) : settle(page));
  return page;
}

const typeAll = async (page, text) => {
  await page.evaluate((typed) => window.skyquell.type(typed), text);
  await settle(page);
};

const reloaded = async (page, { long = false } = {}) => {
  await page.reload();
  await (long ? settleLong(page) : settle(page));
};

const notices = (page) => page.$$eval('#log .notice', (nodes) => nodes.map((node) => node.textContent));

// The link of a game, made as the page makes it.
async function linkOf(base, game) {
  const link = await import('../../web/keeping/link.js');
  return link.linkOf(base, game);
}

const headKey = (page) =>
  page.evaluate(() => Object.keys(localStorage).find((key) => /^skyquell-game-[^/]+$/.test(key)));

const checks = [];
const check = (name, body) => checks.push({ name, body });

// A at ?seed=42 plays a long Target Practice; B, C and D each start a game
// and answer; A answers once more and is reloaded.
for (const shots of [150, 1]) {
  const script = `3\n1\n${'90\n45\n100\ny\n'.repeat(shots)}`;
  const count = script.split('\n').length - 1;
  check(`four tabs, one with a game of ${count} answers: its reload resumes it whole`, async (browser, url) => {
    const context = await browser.newContext();
    const a = await opened(context, `${url}?seed=42`);
    await typeAll(a, script);
    const others = [];
    for (let tab = 0; tab < 3; tab += 1) {
      const page = await opened(context, url);
      await typeAll(page, '1\n');
      others.push(page);
    }
    await typeAll(a, '90\n');
    await reloaded(a);
    assert.deepEqual(await notices(a), []);
    assert.equal(await output(a), nativeSoFar(`${script}90\n`, '42'));
    for (const page of others) {
      const seed = await page.evaluate(() => window.skyquell.seed());
      await reloaded(page);
      assert.equal(await output(page), nativeSoFar('1\n', seed));
    }
    assert.deepEqual(a.errors, []);
    await context.close();
  });
}

check(
  'a tab opened from a playing tab plays a game of its own: neither writes into the other',
  async (browser, url) => {
    const context = await browser.newContext();
    const a = await opened(context, `${url}?seed=42`);
    await typeAll(a, '3\n1\n10\n');
    // window.open copies the tab's session storage, as duplicating it does.
    const [b] = await Promise.all([context.waitForEvent('page'), a.evaluate(() => window.open(window.location.href))]);
    await b.waitForLoadState();
    await settle(b);
    await reloaded(b);
    // Answers the program takes differently: a number, and no number.
    await typeAll(b, 'x\n');
    await typeAll(a, '30\n');
    await reloaded(a);
    assert.equal(await output(a), nativeSoFar('3\n1\n10\n30\n', '42'));
    await reloaded(b);
    assert.equal(await output(b), nativeSoFar('3\n1\n10\nx\n', '42'));
    await context.close();
  },
);

for (const count of [100000, 1000000]) {
  check(`a link of ${count.toLocaleString('en')} answers replays, and so does a reload of it`, async (browser, url) => {
    const context = await browser.newContext();
    const typed = Array.from({ length: count }, () => '7\n');
    const page = await opened(context, await linkOf(`${url}?seed=5`, { seed: '5', typed }), { long: true });
    const expected = nativeSoFar(typed.join(''), '5');
    // The transcript is the program's output with each answer after its
    // question, the menu's last line; a session this long has it as a
    // blob, and the page shows its latest turns.
    const menuEnd = '(6) Quit the program\n';
    const transcript = `${expected.split(menuEnd).join(`${menuEnd}7\n`).slice(0, -2)}`;
    const whole = async () => {
      const { size, start, end } = await page.evaluate(async () => {
        const blob = window.skyquell.transcriptBlob();
        return { size: blob.size, start: await blob.slice(0, 4000).text(), end: await blob.slice(-4000).text() };
      });
      assert.equal(size, transcript.length);
      assert.equal(start, transcript.slice(0, 4000));
      assert.equal(end, transcript.slice(-4000));
      if (count <= 100000) {
        assert.equal(await output(page), expected);
      }
    };
    await whole();
    assert.deepEqual(await notices(page), []);
    await reloaded(page, { long: true });
    await whole();
    assert.deepEqual(page.errors, []);
    await context.close();
  });
}

check(
  'seed 4294967296 in a link and in storage: a notice, a live session on a new seed, never offered back',
  async (browser, url) => {
    for (const seed of ['4294967296', '0004294967296']) {
      const context = await browser.newContext();
      const link = (await linkOf(`${url}?seed=5`, { seed: '5', typed: ['1\n'] })).replace('?seed=5', `?seed=${seed}`);
      const page = await opened(context, link);
      assert.match((await notices(page))[0], /a seed is a whole number from 0 to 4294967295/);
      const fresh = await page.evaluate(() => window.skyquell.seed());
      assert.notEqual(BigInt(fresh), BigInt(seed));
      assert.equal(await output(page), nativeSoFar('', fresh));
      await typeAll(page, '1\n');
      assert.match(await output(page), /Basic Calculations/);
      // Kept with that seed: the reload says it cannot be read, and plays on.
      const head = await headKey(page);
      await page.evaluate(
        ([key, far]) => localStorage.setItem(key, localStorage.getItem(key).replace(/"seed":"\d+"/, `"seed":"${far}"`)),
        [head, seed],
      );
      await page.evaluate((far) => window.history.replaceState(null, '', `?seed=${far}`), seed);
      await reloaded(page);
      assert.ok((await notices(page)).some((words) => /could not be read/.test(words)));
      const next = await page.evaluate(() => window.skyquell.seed());
      assert.notEqual(BigInt(next), BigInt(seed));
      assert.equal(await output(page), nativeSoFar('', next));
      const visit = await opened(context, url);
      assert.equal(await visit.locator('.offer').count(), 0);
      await context.close();
    }
  },
);

check(
  'a kept game whose count is tampered with is neither offered nor read, and the page plays at once',
  async (browser, url) => {
    const context = await browser.newContext();
    const page = await opened(context, `${url}?seed=6`);
    await typeAll(page, '3\n');
    const head = await headKey(page);
    await page.evaluate((key) => {
      localStorage.setItem(key, localStorage.getItem(key).replace(/"count":\d+/, `"count":${Number.MAX_SAFE_INTEGER}`));
    }, head);
    await page.close();
    const next = await opened(context, url);
    assert.equal(await next.locator('.offer').count(), 0);
    // As the release before kept a game: its chunks numbered, the count in
    // its head alone. Offered, and "Resume it" says it cannot be read.
    await next.evaluate((key) => {
      localStorage.setItem(key, JSON.stringify({ seed: '6', count: Number.MAX_SAFE_INTEGER }));
      localStorage.setItem(`${key}/0`, '["3\\n"]');
    }, head);
    const last = await opened(context, url);
    await last.click('text=Resume it');
    await settle(last);
    assert.match(
      await last.textContent('#log .notice'),
      /^The kept game could not be read, so this is a new session\.$/,
    );
    await typeAll(last, '1\n');
    assert.match(await output(last), /Basic Calculations/);
    assert.equal(await last.evaluate((key) => localStorage.getItem(key), head), null);
    await context.close();
  },
);

check('a shot near the top of the Target Practice picture has its number inside the plot', async (browser, url) => {
  const context = await browser.newContext();
  for (const size of [
    { width: 1280, height: 900 },
    { width: 390, height: 844 },
  ]) {
    const page = await context.newPage();
    await page.setViewportSize(size);
    await page.goto(`${url}?seed=7`);
    await settle(page);
    await typeAll(page, '3\n1\n80\n45\n300\n');
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
    const { plot, label } = await page.evaluate(() => {
      const box = (node) => {
        const { left, right, top, bottom } = node.getBoundingClientRect();
        return { left, right, top, bottom };
      };
      const number = [...document.querySelectorAll('#pictures text.note')].find((node) => node.textContent === '1');
      return { plot: box(document.querySelector('#pictures rect.plot')), label: number && box(number) };
    });
    assert.ok(label, 'the shot is numbered');
    for (const side of ['left', 'top']) {
      assert.ok(label[side] >= plot[side], `${size.width}: ${side} ${label[side]} inside ${plot[side]}`);
    }
    for (const side of ['right', 'bottom']) {
      assert.ok(label[side] <= plot[side], `${size.width}: ${side} ${label[side]} inside ${plot[side]}`);
    }
    await page.close();
  }
  await context.close();
});

runChecks(async (attempt) => {
  const server = await serve(siteDir);
  const browser = await chromium.launch({ executablePath, args: quietFlags });
  try {
    // SKYQUELL_CHECKS=pattern runs the checks whose names match it.
    const wanted = new RegExp(process.env.SKYQUELL_CHECKS || '');
    for (const { name, body } of checks.filter((one) => wanted.test(one.name))) {
      await attempt(name, () => body(browser, server.url));
    }
  } finally {
    await browser.close();
    server.close();
  }
});
