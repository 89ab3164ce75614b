// What a player keeps, in each engine: a game offered back in another
// window and after the browser is closed, a copied link replayed in a fresh
// profile, and play with the network gone after a first visit.
'use strict';
const assert = require('assert/strict');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { launch, settle, output, until } = require('./driver');
const { typeKeys, seedOf, spoken } = require('./dialogue');

const checks = [];
const check = (name, body, needs) => checks.push({ name, body, needs });

const offerText = (page) =>
  page.evaluate(() => {
    const offer = document.querySelector('.offer p');
    return offer ? offer.textContent : null;
  });

async function resumeOffered(page, so, typed, seed) {
  await page.click('.offer button');
  await settle(page);
  assert.equal(await seedOf(page), seed);
  assert.equal(await output(page), so.far(typed, ['--seed', seed]));
  assert.match(
    (await spoken(page)).join('\n'),
    /^Your game is resumed\. Please enter the elevation of the barrel in degrees:$/m,
  );
}

check('a game left in one window is offered in another, and resumes as it was', async ({ open, engine, url, so }) => {
  const page = await open();
  await page.goto(`${url}?seed=42`);
  await settle(page);
  await typeKeys(page, '3\n1\n10\n');
  const other = await engine.window(page, url);
  await settle(other);
  assert.equal(await offerText(other), 'Your last game is kept: Target Practice, seed 42, 3 answers.');
  await resumeOffered(other, so, '3\n1\n10\n', '42');
  await other.close();
});

check(
  'a game kept when the browser is closed is offered when it is opened again',
  async ({ engineName, url, so }) => {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'skyquell-profile-'));
    try {
      let engine = await launch(engineName, { profile });
      let page = await engine.open(`${url}?seed=42`);
      await settle(page);
      await typeKeys(page, '3\n1\n10\n');
      await engine.close();
      engine = await launch(engineName, { profile });
      page = await engine.open(url);
      await settle(page);
      assert.equal(await offerText(page), 'Your last game is kept: Target Practice, seed 42, 3 answers.');
      await resumeOffered(page, so, '3\n1\n10\n', '42');
      await engine.close();
    } finally {
      fs.rmSync(profile, { recursive: true, force: true });
    }
  },
  'profile across a restart',
);

// What the page writes to the clipboard, seen on its way: the browser's own
// write still decides whether it is allowed.
const clipboardWatcher = () => {
  const clipboard = navigator.clipboard;
  window.copied = [];
  const writeText = clipboard.writeText && clipboard.writeText.bind(clipboard);
  const write = clipboard.write && clipboard.write.bind(clipboard);
  if (writeText) {
    clipboard.writeText = (text) => writeText(text).then(() => window.copied.push(text));
  }
  if (write) {
    clipboard.write = (items) =>
      write(items).then(async () => {
        for (const item of items) {
          window.copied.push(await (await item.getType('text/plain')).text());
        }
      });
  }
};

check(
  'Copy a link copies it within the click, and the link replays the game in a fresh profile',
  async ({ open, engine, url, so }) => {
    const page = await open();
    const typed = '2\n45\n100\n20\n2\n5\n1\n1\n3\n4\n';
    await page.goto(`${url}?seed=9`);
    await settle(page);
    await typeKeys(page, typed);
    await page.evaluate(clipboardWatcher);
    await page.click('#share');
    const notice = await until(
      'the notice of the copy',
      () => page.evaluate(() => [...document.querySelectorAll('#log .notice')].map((n) => n.textContent).join('\n')),
      10000,
    );
    assert.match(notice, /^A link to this game is copied/);
    const [link] = await page.evaluate(() => window.copied);
    assert.equal(link, await page.evaluate(() => window.skyquell.gameLink()));
    const visitor = await engine.open(link);
    await settle(visitor);
    assert.equal(await output(visitor), so.far(typed, ['--seed', '9']));
    assert.equal(new URL(await visitor.url()).hash, '');
    await typeKeys(visitor, '5\n');
    assert.equal(await output(visitor), so.far(`${typed}5\n`, ['--seed', '9']));
    await visitor.close();
  },
);

check(
  'with the network gone after a first visit, a reload plays a Target Practice visit',
  async ({ open, url, server, so }) => {
    const page = await open();
    await page.goto(`${url}?seed=31`);
    await settle(page);
    await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
    // Each file is kept once the worker is installed and active.
    await page.evaluate(async () => {
      const registration = await navigator.serviceWorker.ready;
      while (!registration.active || registration.active.state !== 'activated') {
        await new Promise((resolve) => setTimeout(resolve, 50));
      }
    });
    server.refusing = true;
    try {
      await page.reload();
      await settle(page);
      await typeKeys(page, '3\n1\n');
      const [, x, y] = (await output(page)).match(/The target is located at \((\d+), (\d+)\)\./);
      const { shoot } = require('../aiming');
      const answers = `3\n1\n${shoot(x, y)}4\n`;
      await typeKeys(page, `${shoot(x, y)}4\n`);
      assert.match(await output(page), /You hit the target 1 times\./);
      assert.equal(await output(page), so.far(answers, ['--seed', '31']));
    } finally {
      server.refusing = false;
    }
  },
);

module.exports = { checks };
