// The dialogue in Debian's chromium, where only it shows it (the checks that
// hold in every engine are in engines/): a notice amid a table's start, the
// end of a session and taking answers back, reloads, a saved session that
// cannot be read, a long table's pager, a new session without the network,
// the saved transcript.
//
// Usage: node dialogue_in_browser.js NATIVE_PROGRAM SITE_DIR [CHROMIUM]
'use strict';
const {
  assert,
  fs,
  path,
  native,
  nativeSoFar,
  typeKeys,
  pressAll,
  shown,
  seedOfPage,
  seedOfAddress,
  check,
  run,
  settle,
  output,
  mainMenuEnd,
} = require('./chromium_checks');

// The worker's events come in batches, and a notice of the page's (a copied
// link, a game that cannot be kept) may come between a table's heading and
// the report of its start. The heading is then on the page already: the
// rows stay text, and the table's end is the end of no table.
check('a notice between a table heading and its start leaves the rows as text', async (page) => {
  const { outputFiles } = require('esbuild').buildSync({
    entryPoints: [path.join(__dirname, '..', '..', 'web', 'page', 'dialogue.js')],
    bundle: true,
    format: 'iife',
    globalName: 'dialogueModule',
    write: false,
  });
  // A page of its own, without the program.
  await page.goto('about:blank');
  await page.addScriptTag({ content: outputFiles[0].text });
  const heading = ' Velocity        Distance\n   (MPH)           (Feet)\n--------------------------\n';
  const rows = '100.000         668.628\n\n\n';
  const seen = await page.evaluate(
    ([heading, rows]) => {
      const log = document.createElement('div');
      const dialogue = window.dialogueModule.createDialogue(log);
      dialogue.output(new TextEncoder().encode(heading));
      dialogue.notice('A link to this game is copied.');
      dialogue.report({ what: 'tableStart', rows: 1 });
      dialogue.output(new TextEncoder().encode(rows));
      dialogue.report({ what: 'table', rows: 1 });
      dialogue.endTurn();
      return { tables: log.querySelectorAll('.rows').length, printed: dialogue.printed() };
    },
    [heading, rows],
  );
  assert.deepEqual(seen, { tables: 0, printed: heading + rows });
});

check(
  'the end of the session keeps the game: Enter keeps it, Ctrl-Z and the button take the last answer back',
  async (page) => {
    const firstSeed = await seedOfPage(page);
    assert.equal(seedOfAddress(page), firstSeed);
    await typeKeys(page, '3\n1\n6\n');
    await page.keyboard.press('Control+D');
    await settle(page);
    assert.ok(await page.evaluate(() => window.skyquell.ended()));
    assert.match(await shown(page), /degrees: \nThe session has ended\. To play on/);
    // Enter alone, even twice, throws nothing away.
    await page.keyboard.press('Enter');
    await page.keyboard.press('Enter');
    assert.equal(await seedOfPage(page), firstSeed);
    assert.ok(await page.evaluate(() => window.skyquell.ended()));
    assert.equal(await output(page), native('3\n1\n6\n', ['--seed', firstSeed]));
    // Ctrl-Z on the empty field takes back the end of input.
    await page.keyboard.press('Control+Z');
    await settle(page);
    assert.equal(await page.evaluate(() => window.skyquell.ended()), false);
    assert.equal(await seedOfPage(page), firstSeed);
    assert.equal(await output(page), nativeSoFar('3\n1\n6\n', ['--seed', firstSeed]));
    assert.equal(await shown(page), await page.evaluate(() => window.skyquell.transcript()));
    const spoken = await page.$$eval('#spoken p', (paragraphs) => paragraphs.map((p) => p.textContent));
    assert.deepEqual(spoken, ['Your last answer was taken back. Please enter the elevation of the barrel in degrees:']);
    // The button takes back one more: the 6.
    await page.click('#take-back');
    await settle(page);
    assert.equal(await output(page), nativeSoFar('3\n1\n', ['--seed', firstSeed]));
    // Quitting is said to the end, and a new session is the button's.
    await page.focus('#answer');
    await typeKeys(page, '0\n45\n100\nn\n4\n6\n');
    const end = await page.$$eval('#spoken p', (paragraphs) => paragraphs.map((p) => p.textContent).join('\n'));
    assert.match(end, /You have chosen to quit\. Goodbye The session has ended\./);
    await page.click('#restart');
    await settle(page);
    const secondSeed = await seedOfPage(page);
    assert.notEqual(secondSeed, firstSeed);
    assert.equal(seedOfAddress(page), secondSeed);
    assert.equal(await page.getAttribute('#seed', 'href'), `?seed=${secondSeed}`);
    assert.equal(await output(page), nativeSoFar(''));
  },
);

check('a reload resumes the session where it stood; a new session starts afresh', async (page) => {
  const input = '3\n2\n10\n45\n100\ny\n';
  await typeKeys(page, input);
  await page.keyboard.type('12');
  const seed = await seedOfPage(page);
  const before = await shown(page);
  await page.reload();
  await settle(page);
  assert.equal(await seedOfPage(page), seed);
  assert.equal(await output(page), nativeSoFar(input, ['--seed', seed]));
  assert.equal(await shown(page), before);
  // A screen reader hears where the session stands, not its history.
  assert.deepEqual(await page.$$eval('#spoken p', (paragraphs) => paragraphs.map((p) => p.textContent)), [
    'Session resumed. Please enter the direction to face the barrel (horizontal angle in degrees):',
  ]);
  // An answer given twice in a row is one answer to Up and Down, after a
  // reload as before it.
  await typeKeys(page, '5\n5\n');
  await page.reload();
  await settle(page);
  assert.equal(await output(page), nativeSoFar(`${input}5\n5\n`, ['--seed', seed]));
  await pressAll(page, ['ArrowUp', 'ArrowUp']);
  assert.equal(await page.inputValue('#answer'), 'y');
  // The seed link replays the session from its start.
  await page.click('#seed');
  await settle(page);
  assert.equal(await seedOfPage(page), seed);
  assert.equal(await output(page), nativeSoFar('', ['--seed', seed]));
  await page.click('#restart');
  await settle(page);
  await page.reload();
  await settle(page);
  assert.notEqual(await seedOfPage(page), seed);
  assert.equal(await output(page), nativeSoFar(''));
});

check('a saved session that cannot be read is said so, and a fresh session starts', async (page) => {
  await typeKeys(page, '3\n');
  const seed = await seedOfPage(page);
  await page.evaluate(() =>
    window.localStorage.setItem(
      `skyquell-game-${window.sessionStorage.getItem('skyquell-tab')}`,
      '{"seed": "12", "typed": [3',
    ),
  );
  await page.reload();
  await settle(page);
  assert.match(
    await page.textContent('#log .notice'),
    /^The saved session could not be read, so this is a new session\.$/,
  );
  assert.equal(await seedOfPage(page), seed);
  assert.equal(await output(page), nativeSoFar('', ['--seed', seed]));
});

check('a table longer than a page of rows shows a page at a time, each row within reach', async (page) => {
  const rows = 25003;
  await typeKeys(page, `2\n45\n100\n${rows}\n2\n0.5\n`);
  const printed = nativeSoFar(`2\n45\n100\n${rows}\n2\n0.5\n`);
  assert.equal(await output(page), printed);
  const lines = printed.match(/^ *[\d.]+ {8,} *[\d.]+$/gm);
  const shownRows = () =>
    page.$$eval('#log .rows .body [role=row]', (found) => [
      found.length,
      found[0].textContent,
      found[found.length - 1].textContent,
      found[0].getAttribute('aria-rowindex'),
    ]);
  assert.deepEqual(await shownRows(), [10000, lines[0], lines[9999], '2']);
  assert.equal(await page.textContent('.pager-status'), 'Rows 1–10,000 of 25,003');
  await page.click('text=Last rows');
  assert.deepEqual(await shownRows(), [5003, lines[20000], lines[25002], '20002']);
  await page.fill('.pager-go input', '12345');
  await page.click('text=Show row');
  assert.deepEqual(await shownRows(), [10000, lines[10000], lines[19999], '10002']);
  assert.equal(await page.getAttribute('#log .rows', 'aria-rowcount'), String(rows + 1));
  // The menu after the table and the field stay within reach of the page.
  assert.ok(await page.evaluate(() => document.documentElement.scrollHeight < 5000));
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#save')]);
  assert.equal(fs.readFileSync(await download.path(), 'utf8'), await page.evaluate(() => window.skyquell.transcript()));
});

// Past ten pages a table's pages are kept as blobs of the bytes printed,
// and its rows come in pieces of a megabyte, cut anywhere in a row.
check('a table of many pages keeps every row, and its first and last rows come into view', async (page) => {
  const rows = 159999;
  const input = `2\n45\n100\n${rows}\n2\n0.5\n`;
  await typeKeys(page, input);
  const printed = nativeSoFar(input);
  const lines = printed.match(/^ *[\d.]+ + *[\d.]+$/gm);
  assert.equal(lines.length, rows);
  assert.equal(await page.textContent('.pager-status'), 'Rows 1–10,000 of 159,999');
  // The row given, once shown (a page kept as a blob is read back first),
  // in view inside the table's box, just below its heading.
  const inView = async (index) => {
    const row = `#log .rows [aria-rowindex="${index}"]`;
    await page.waitForSelector(row);
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
    return page.evaluate((selector) => {
      const box = document.querySelector('#log .rows');
      const heading = box.querySelector('.head').getBoundingClientRect();
      const { top, bottom } = box.querySelector(selector).getBoundingClientRect();
      return [
        box.querySelector(selector).textContent,
        top >= heading.bottom - 1 && bottom <= box.getBoundingClientRect().bottom + 1,
      ];
    }, row);
  };
  await page.click('text=Last rows');
  assert.deepEqual(await inView(rows + 1), [lines[rows - 1], true]);
  assert.equal(await page.textContent('.pager-status'), 'Rows 150,001–159,999 of 159,999');
  await page.click('text=Previous rows');
  await page.waitForFunction(
    () => document.querySelector('.pager-status').textContent === 'Rows 140,001–150,000 of 159,999',
  );
  await page.click('text=First rows');
  assert.deepEqual(await inView(2), [lines[0], true]);
  await page.fill('.pager-go input', '123457');
  await page.click('text=Show row');
  assert.deepEqual(await inView(123458), [lines[123456], true]);
  // The whole session: what was printed, and the answers typed.
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#save')]);
  const saved = fs.readFileSync(await download.path(), 'utf8');
  assert.ok(saved.includes(`${lines.join('\n')}\n`));
  assert.equal(saved.length, printed.length + input.length);
});

check('a new session needs no network once the page is loaded', async (page) => {
  await page.context().setOffline(true);
  await typeKeys(page, '6\n');
  await page.click('#restart');
  await settle(page);
  assert.equal(await output(page), nativeSoFar(''));
  await page.context().setOffline(false);
});

check('the saved transcript is the session as it appeared', async (page) => {
  await typeKeys(page, '7\n');
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#save')]);
  const saved = fs.readFileSync(await download.path(), 'utf8');
  assert.equal(saved, nativeSoFar('7\n').replace(`${mainMenuEnd}\n`, `${mainMenuEnd}\n7\n`));
});

run();
