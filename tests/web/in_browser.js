// The page in a real browser: Debian's chromium, headless, driven by
// playwright-core. The static folder is served on a loopback port,
// compressed; whole sessions are typed key by key and the page's text is
// read back and compared with what the native program prints for the same
// input. Then the page as each player meets it: its accessibility tree, the
// keyboard alone, narrow screens, reloads, and axe-core's WCAG 2.1 A and AA
// rules. Prints the page's figures (bytes sent, time to the menu, time for
// a long table) and saves screenshots beside the folder.
//
// Usage: node in_browser.js NATIVE_PROGRAM SITE_DIR [CHROMIUM]
'use strict';
const assert = require('assert/strict');
const { spawnSync } = require('child_process');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { chromium } = require('playwright-core');
const { serve } = require('./serve');
const { findBrowser, quietFlags, settle, output, accessibilityNodes, shoot } = require('./browser');

const [nativeProgram, siteDir, browserPath = 'chromium'] = process.argv.slice(2);
const screenshotDir = path.join(path.dirname(path.resolve(siteDir)), 'screenshots');
if (!fs.existsSync(nativeProgram)) {
  console.error(`no native program at ${nativeProgram}: the web build makes one unless SKYQUELL_NATIVE names it`);
  process.exit(1);
}
const axeSource = fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');

// What the native program prints for `input`, its whole session.
function native(input, args = []) {
  return spawnSync(nativeProgram, args, { input }).stdout.toString();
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

const checks = [];
function check(name, body) {
  checks.push({ name, body });
}

const mainMenuEnd = '(6) Quit the program';

check("the start screen is the native program's, and the field waits for the answer", async (page) => {
  const expected = nativeSoFar('');
  assert.equal(await output(page), expected);
  assert.equal(await shown(page), expected);
  assert.equal(await page.evaluate(() => document.activeElement.id), 'answer');
  assert.equal(await page.locator('#log .loading').count(), 0);
  // The dialogue's text can be selected with the mouse, as any text.
  const box = await page.locator('#log').boundingBox();
  await page.mouse.move(box.x + 2, box.y + 2);
  await page.mouse.down();
  await page.mouse.move(box.x + box.width - 2, box.y + box.height - 2, { steps: 5 });
  await page.mouse.up();
  assert.equal(await page.evaluate(() => window.getSelection().toString().trim()), expected.trim());
});

check(
  'a Basic Calculations screen as the native program prints it, answers shown after the questions',
  async (page) => {
    const input = '1\n1\n0\n0\n3\n4\n5\n';
    await typeKeys(page, input);
    assert.equal(await output(page), nativeSoFar(input));
    assert.equal(await page.evaluate(() => window.skyquell.transcript()), await shown(page));
    assert.match(await shown(page), /the point\? \(ft\) 0\nWhat is the y coordinate of the point\? \(ft\) 0\n/);
    assert.match(await shown(page), /The distance between the two points is 5 feet\./);
  },
);

check('an Artillery Table as the native program prints it, its rows in one block', async (page) => {
  const input = '2\n45\n100\n5\n1\n2.5\n';
  await typeKeys(page, input);
  assert.equal(await output(page), nativeSoFar(input));
  const table = await page.$$eval('#log .rows', (blocks) => blocks.map((block) => block.textContent));
  assert.deepEqual(table, [nativeSoFar(input).match(/ {3}Angle[^]*?\n 55\.000 +\d+\.\d+\n/)[0]]);
  assert.equal(await shown(page), await page.evaluate(() => window.skyquell.transcript()));
});

// A step that overflows ends the table after 2 of the 5 rows it announced:
// the two rows are the table's, the lines after it are text.
check('a table that ends before the rows it announced holds just its rows', async (page) => {
  const input = '2\n45\n100\n5\n2\n1e308\n';
  await typeKeys(page, input);
  const printed = nativeSoFar(input);
  assert.equal(await output(page), printed);
  const tables = await page.$$eval('#log .rows', (blocks) =>
    blocks.map((block) => ({ text: block.textContent, label: block.getAttribute('aria-label') })),
  );
  assert.deepEqual(tables, [
    {
      text: printed.match(/ Velocity {8}Distance[^]*?\n100\.000 +668\.628\n1\d+\.000 +\S+\n/)[0],
      label: 'Artillery Table, 2 rows',
    },
  ]);
  assert.equal(await shown(page), await page.evaluate(() => window.skyquell.transcript()));
});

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
      dialogue.output(heading);
      dialogue.notice('A link to this game is copied.');
      dialogue.report({ what: 'tableStart', rows: 1 });
      dialogue.output(rows);
      dialogue.report({ what: 'table', rows: 1 });
      dialogue.endTurn();
      return { tables: log.querySelectorAll('.rows').length, printed: dialogue.printed() };
    },
    [heading, rows],
  );
  assert.deepEqual(seen, { tables: 0, printed: heading + rows });
});

check('a Target Practice hit aimed at the printed target', async (page) => {
  await typeKeys(page, '3\n1\n');
  const [, x, y] = (await output(page)).match(/The target is located at \((\d+), (\d+)\)\./);
  await typeKeys(page, shoot(x, y));
  assert.match(await shown(page), /You have hit the target\. You can now choose a new target\./);
  await typeKeys(page, '4\n');
  assert.match(await shown(page), /You hit the target 1 times\./);
});

check('a bad token and its complaint, as at the console', async (page) => {
  const input = '1\n2\nabc\n';
  await typeKeys(page, input);
  assert.equal(await output(page), nativeSoFar(input));
  assert.match(await shown(page), /abc\nPlease enter a number\. $/);
});

// Each row: the keys pressed for one coordinate, and the value the program
// must take. The four coordinates of a distance.
const editingKeys = [
  [['12', 'ArrowLeft', '3'], '132'],
  [['23', 'Home', '1'], '123'],
  [['1', 'Home', '5', 'End', '9'], '519'],
  [['123', 'ArrowLeft', 'Backspace'], '13'],
  [['123', 'Home', 'Delete'], '23'],
  [['4', 'ArrowRight', 'ArrowRight', '0'], '40'],
  [['7', 'Tab', 'Shift+Tab', 'End', '8'], '78'],
];

check('Left, Right, Home, End, Backspace and Delete edit the answer; Tab types nothing', async (page) => {
  // One distance for each four rows, the last filled up with zeros.
  const distances = [];
  for (let start = 0; start < editingKeys.length; start += 4) {
    const rows = editingKeys.slice(start, start + 4);
    while (rows.length < 4) {
      rows.push([['0'], '0']);
    }
    distances.push(rows);
  }
  for (const rows of distances) {
    await typeKeys(page, '1\n1\n');
    for (const [keys] of rows) {
      await pressAll(page, keys);
      await page.keyboard.press('Enter');
      await settle(page);
    }
    await typeKeys(page, '5\n');
  }
  const taken = distances.map((rows) => `1\n1\n${rows.map(([, value]) => value).join('\n')}\n5\n`);
  assert.equal(await output(page), nativeSoFar(taken.join('')));
});

check("Up and Down walk this session's earlier answers and come back to the typed line", async (page) => {
  await typeKeys(page, '1\n1\n30\n40\n');
  await pressAll(page, ['ArrowUp', 'ArrowUp', 'Enter']); // 30
  await settle(page);
  await pressAll(page, ['9', 'ArrowUp', 'ArrowUp', 'ArrowUp', 'ArrowDown']); // 40, from 9 -> 30 -> 40 -> 30 -> 40
  assert.equal(await page.inputValue('#answer'), '40');
  await pressAll(page, ['ArrowDown', 'ArrowDown']);
  assert.equal(await page.inputValue('#answer'), '9');
  await pressAll(page, ['ArrowUp', 'ArrowUp', 'Enter']);
  await settle(page);
  assert.equal(await output(page), nativeSoFar('1\n1\n30\n40\n30\n40\n'));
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
  assert.match(await shown(page), /The distance between the two points is 50 feet\./);
  assert.equal(await output(page), nativeSoFar('1\n1\n0 0\n30 40\n'));
});

check(
  'the accessibility tree holds the dialogue, and the field is named and described by the question',
  async (page) => {
    await typeKeys(page, '1\n1\n0\n0\n3\n4\n');
    const nodes = await accessibilityTree(page);
    const text = nodes
      .filter((node) => roleOf(node) === 'StaticText')
      .map(nameOf)
      .join('');
    for (const line of ['(6) Quit the program', '(5) Exit Menu', 'The distance between the two points is 5 feet.']) {
      assert.ok(text.includes(line), `the tree lacks ${line}`);
    }
    // The dialogue is read back as text; only the region for speech is live.
    assert.equal(nodes.filter((node) => roleOf(node) === 'log').length, 0);
    assert.ok(nodes.some((node) => roleOf(node) === 'region' && nameOf(node) === 'Dialogue'));
    const live = await page.evaluate(() =>
      [...document.querySelectorAll('[aria-live], [role=log], [role=status]')]
        .filter((node) => !node.closest('.pager'))
        .map((node) => node.id),
    );
    assert.deepEqual(live, ['spoken']);
    const field = nodes.find((node) => roleOf(node) === 'textbox');
    // Named by the question, which changes unannounced: a turn is heard once.
    assert.equal(nameOf(field), 'Your answer to: Please choose one of the following options:');
    assert.equal(field.description, undefined);
    await typeKeys(page, '1\n');
    const asked = (await accessibilityTree(page)).find((node) => roleOf(node) === 'textbox');
    assert.equal(nameOf(asked), 'Your answer to: What is the x coordinate of the point? (ft)');
    // The question is a heading of its own, one step away.
    assert.equal(await page.textContent('h2#question'), 'What is the x coordinate of the point? (ft)');
  },
);

check('a screen reader is told each turn once, in order, and a table as its summary', async (page) => {
  const input = '3\n1\n10\n45\n100\nn\n4\n2\n45\n100\n100\n2\n1\n';
  await typeKeys(page, input);
  const spoken = await page.$$eval('#spoken p', (paragraphs) => paragraphs.map((p) => p.textContent));
  const printed = nativeSoFar(input, ['--seed', await seedOfPage(page)]);
  const rows = printed.match(/^ *[\d.]+ {8,} *[\d.]+$/gm).map((row) => row.trim().split(/ +/));
  const summary =
    'Artillery Table, 100 rows, columns Velocity (MPH) and Distance (Feet); ' +
    `first row ${rows[0].join(' and ')}; last row ${rows[99].join(' and ')}.`;
  // Every word printed is said once, in order, the table's rows as its
  // summary; the picture's news after its turn.
  const [before, after] = printed.split(/ Velocity {8}Distance\n[^]*?\n\n/);
  const news =
    / Shot 1 landed at \([-\d.e+]+, [-\d.e+]+\), [\d.e+]+ ft [a-z-]+ of the target \(at heading \d+ degrees from it\): a miss\./;
  const said = spoken.join(' ');
  assert.match(said, new RegExp(`\\(y/n\\)${news.source}`), 'the news follows its turn');
  assert.equal(said.replace(news, ''), `${before} ${summary} ${after}`.replace(/\s+/g, ' ').trim());
  // The rows are a table, its columns named, for the screen reader's table keys.
  const nodes = await accessibilityTree(page);
  const tables = nodes.filter((node) => roleOf(node) === 'table');
  assert.deepEqual(tables.map(nameOf), ['Artillery Table, 100 rows']);
  assert.deepEqual(nodes.filter((node) => roleOf(node) === 'columnheader').map(nameOf), [
    'Velocity (MPH)',
    'Distance (Feet)',
  ]);
  assert.equal(nodes.filter((node) => roleOf(node) === 'row').length, 101);
});

check('Tab and Shift-Tab leave the answer field for every control, each with a visible focus', async (page) => {
  const wanted = ['seed', 'take-back', 'restart', 'share', 'save', 'send'];
  for (const direction of ['Tab', 'Shift+Tab']) {
    await page.focus('#answer');
    const reached = new Set();
    for (let press = 0; press < 12; press += 1) {
      await page.keyboard.press(direction);
      const focused = await page.evaluate(() => {
        const element = document.activeElement;
        return { id: element.id, outline: getComputedStyle(element).outlineStyle };
      });
      if (wanted.includes(focused.id)) {
        reached.add(focused.id);
        assert.notEqual(focused.outline, 'none', `${focused.id} shows no focus`);
      }
    }
    assert.deepEqual([...reached].sort(), [...wanted].sort(), direction);
  }
  assert.equal(await page.inputValue('#answer'), '');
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

check('at 390 and 320 px every line reflows and only a wide table scrolls, as one block', async (page) => {
  // A long answer, a miss with a long sentence, a table wider than a phone.
  const input = `1\n1\n${'9'.repeat(60)}\n0\n0\n0\n5\n2\n45\n1000000000\n3\n2\n1e9\n`;
  await typeKeys(page, input);
  for (const width of [390, 320]) {
    await page.setViewportSize({ width, height: 700 });
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(resolve)));
    assert.deepEqual(await textOutsideWindow(page), [], `text outside the window at ${width} px`);
    const page_ = await page.evaluate(() => ({
      scrolls: document.documentElement.scrollWidth > document.documentElement.clientWidth,
      table: (({ scrollWidth, clientWidth, tabIndex }) => ({ wide: scrollWidth > clientWidth, tabIndex }))(
        document.querySelector('.rows'),
      ),
    }));
    assert.deepEqual(page_, { scrolls: false, table: { wide: true, tabIndex: 0 } }, `at ${width} px`);
    const answer = await page.$eval('#answer', (field) => {
      const box = field.getBoundingClientRect();
      return { left: box.left, right: box.right, bottom: box.bottom };
    });
    assert.ok(answer.left >= 0 && answer.right <= width && answer.bottom <= 700, `the field at ${width} px`);
  }
  // An on-screen keyboard takes half the height: the field and the question
  // above it stay in view.
  await page.setViewportSize({ width: 390, height: 350 });
  await typeKeys(page, '4\n');
  const inView = await page.evaluate(() => {
    const field = document.getElementById('answer').getBoundingClientRect();
    const range = document.createRange();
    range.selectNodeContents(document.getElementById('log').lastChild);
    const rects = range.getClientRects();
    const lastLine = rects[rects.length - 1];
    return { field: field.bottom <= window.innerHeight, question: lastLine.bottom <= field.top && lastLine.top >= 0 };
  });
  assert.deepEqual(inView, { field: true, question: true });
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

// axe-core's script is put into the page, which its own policy forbids.
async function axeAudit(browser, url) {
  const page = await openPage(browser, url, { bypassCSP: true });
  const found = [];
  const audit = async (moment) => {
    for (const width of [1280, 390]) {
      await page.setViewportSize({ width, height: 800 });
      found.push(...(await axeViolations(page)).map((violation) => `${moment} at ${width}: ${violation}`));
    }
  };
  await audit('start');
  await typeKeys(page, '2\n45\n1000000000\n3\n2\n1e9\n3\n1\n');
  await audit('mid-game');
  await typeKeys(page, '4\n6\n');
  await audit('end');
  assert.deepEqual(found, []);
  assert.deepEqual(page.errors, []);
  await page.close();
}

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

// The introduction is the largest text the page paints, wide and narrow:
// no block of the dialogue outgrows it, so the largest paint needs no
// program; and the program's download starts only once the page has
// painted.
async function firstPaint(browser, url) {
  for (const [width, height] of [
    [1280, 800],
    [390, 844],
    [320, 640],
  ]) {
    const page = await openPage(browser, url, { viewport: { width, height } });
    const paint = await page.evaluate(
      () =>
        new Promise((resolve) => {
          new PerformanceObserver((list) => {
            const entries = list.getEntries();
            const [module] = performance.getEntriesByType('resource').filter((entry) => entry.name.endsWith('.wasm'));
            resolve({
              largest: entries[entries.length - 1].element.id,
              painted: performance.getEntriesByType('paint')[0].startTime,
              fetched: module.startTime,
            });
          }).observe({ type: 'largest-contentful-paint', buffered: true });
        }),
    );
    assert.equal(paint.largest, 'intro', `at ${width} px`);
    assert.ok(paint.fetched > paint.painted, `at ${width} px the module was asked for before the first paint`);
    await page.close();
  }
}

// Before the program has arrived, the page shows its first screen and
// takes answers, which reach the program in order once it is there.
async function whileLoading(browser, url) {
  const page = await browser.newPage();
  let release;
  const held = new Promise((resolve) => {
    release = resolve;
  });
  await page.route('**/skyquell.wasm', async (route) => {
    await held;
    await route.continue();
  });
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
    const page = await openPage(browser, `${url}?seed=2026`, { viewport: { width, height } });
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

(async () => {
  const server = await serve(siteDir);
  const { url } = server;
  const browser = await chromium.launch({
    executablePath: findBrowser(browserPath),
    args: quietFlags,
  });
  let failed = 0;
  const run = async (name, body) => {
    try {
      await body();
      console.log(`ok: ${name}`);
    } catch (error) {
      failed += 1;
      console.log(`FAILED: ${name}\n${error.stack}`);
    }
  };
  try {
    // The first page's requests are the first session's bytes.
    await run('the first session loads', async () => {
      const page = await openPage(browser, url);
      await page.close();
      printSizes(server.sent);
    });
    // A fresh page, and so a fresh session, for each check.
    for (const { name, body } of checks) {
      await run(name, async () => {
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
    await run('?seed=N replays the seed, over the whole range; a bad one is said and replaced', () =>
      seedsOfTheAddress(browser, url),
    );
    await run('axe-core finds no WCAG 2.1 A or AA fault at the start, mid-game and at the end, wide and narrow', () =>
      axeAudit(browser, url),
    );
    await run('without JavaScript the page says that it needs it', () => withoutScript(browser, url));
    await run('before the program arrives the menu shows and answers are kept for it, in order', () =>
      whileLoading(browser, url),
    );
    await run('the introduction is the largest paint, and the program is fetched after the first paint', () =>
      firstPaint(browser, url),
    );
    await run('screenshots', () => screenshots(browser, url));
    await timeToMenu(browser, url, 7);
    await timeLongTable(browser, url, 10000);
    if (process.env.SKYQUELL_LONG_TABLE) {
      await timeLongTable(browser, url, Number(process.env.SKYQUELL_LONG_TABLE));
    }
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
