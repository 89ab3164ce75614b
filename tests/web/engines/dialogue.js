// The dialogue in each engine: whole sessions typed key by key into the
// answer field, read back and compared with what the native program prints
// for the same input; the keys that edit an answer; taking answers back; a
// reload; a long table.
'use strict';
const assert = require('assert/strict');
const fs = require('fs');
const path = require('path');
const { settle, output, until } = require('./driver');
const { shoot } = require('../aiming');
const { makePlayer } = require('../player');

const transcripts = path.join(__dirname, '..', '..', 'transcripts');
const mainMenuEnd = '(6) Quit the program';

// Types `text` key by key, Enter for each '\n', and waits for the program
// after each line.
async function typeKeys(page, text) {
  for (const piece of text.split(/(\n)/)) {
    if (piece === '\n') {
      await page.press('Enter');
      // The field is emptied as the line is sent: only then does the
      // program's state tell whether it has taken the line.
      await until(
        'the line to be sent',
        () => page.evaluate(() => document.getElementById('answer').value === ''),
        10000,
      );
      await settle(page);
    } else if (piece) {
      await page.type(piece);
    }
  }
}

// A string of one or more characters is typed, a name such as 'ArrowLeft'
// or 'Shift+Tab' is pressed.
async function pressAll(page, keys) {
  for (const key of keys) {
    await (/^[A-Z][A-Za-z0-9]+$|\+/.test(key) ? page.press(key) : page.type(key));
  }
}

const shown = (page) => page.evaluate(() => document.getElementById('log').textContent);
const transcript = (page) => page.evaluate(() => window.skyquell.transcript());
const seedOf = (page) => page.evaluate(() => window.skyquell.seed());
const spoken = (page) => page.evaluate(() => [...document.querySelectorAll('#spoken p')].map((p) => p.textContent));
const fieldValue = (page) => page.evaluate(() => document.getElementById('answer').value);

const checks = [];
const check = (name, body, needs) => checks.push({ name, body, needs });

check("the start screen is the native program's, and the field waits for the answer", async ({ open, so }) => {
  const page = await open();
  const expected = so.far('');
  assert.equal(await output(page), expected);
  assert.equal(await shown(page), expected);
  assert.equal(await page.evaluate(() => document.activeElement.id), 'answer');
  assert.equal(await page.evaluate(() => document.querySelectorAll('#log .loading').length), 0);
});

// The transcripts of every feature, as the native tests play them, and a
// generated session of many answers: each typed into the field.
for (const name of ['calculations_screens', 'games_seeded']) {
  check(`the ${name} transcript typed into the field is the native program's, byte for byte`, async ({ so, open }) => {
    const input = fs.readFileSync(path.join(transcripts, `${name}.in`), 'utf8');
    const argsFile = path.join(transcripts, `${name}.args`);
    const args = fs.existsSync(argsFile) ? fs.readFileSync(argsFile, 'utf8').trim().split(/\s+/) : [];
    const seeded = await open(args.length ? `?seed=${args[args.length - 1]}` : '');
    await typeKeys(seeded, input);
    // A transcript that quits ends the program, which then prints its last line end.
    const ended = await seeded.evaluate(() => window.skyquell.ended());
    assert.equal(await output(seeded), ended ? so.native(input, args) : so.far(input, args));
    const notices = await seeded.evaluate(() =>
      [...document.querySelectorAll('#log .notice')].map((n) => n.textContent),
    );
    assert.equal(await shown(seeded), (await transcript(seeded)) + notices.join(''));
  });
}

check("a generated session of 311 answers typed into the field is the native program's", async ({ open, so }) => {
  const page = await open('?seed=7');
  const player = makePlayer(7, 311);
  let typed = '';
  for (let answer = player(await output(page)); answer !== null; answer = player(await output(page))) {
    typed += answer;
    await typeKeys(page, answer);
    if (await page.evaluate(() => window.skyquell.ended())) {
      break;
    }
  }
  assert.equal(await output(page), so.native(typed, ['--seed', '7']).replace(/\n$/, ''));
});

check('an Artillery Table as the native program prints it, its rows in one block', async ({ open, so }) => {
  const page = await open();
  const input = '2\n45\n100\n5\n1\n2.5\n';
  await typeKeys(page, input);
  assert.equal(await output(page), so.far(input));
  const table = await page.evaluate(() =>
    [...document.querySelectorAll('#log .rows')].map((block) => block.textContent),
  );
  assert.deepEqual(table, [so.far(input).match(/ {3}Angle[^]*?\n 55\.000 +\d+\.\d+\n/)[0]]);
  assert.equal(await shown(page), await transcript(page));
});

// A step that overflows ends the table after 2 of the 5 rows it announced:
// the two rows are the table's, the lines after it are text.
check('a table that ends before the rows it announced holds just its rows', async ({ open, so }) => {
  const page = await open();
  const input = '2\n45\n100\n5\n2\n1e308\n';
  await typeKeys(page, input);
  const printed = so.far(input);
  assert.equal(await output(page), printed);
  const tables = await page.evaluate(() =>
    [...document.querySelectorAll('#log .rows')].map((block) => ({
      text: block.textContent,
      label: block.getAttribute('aria-label'),
    })),
  );
  assert.deepEqual(tables, [
    {
      text: printed.match(/ Velocity {8}Distance[^]*?\n100\.000 +668\.628\n1\d+\.000 +\S+\n/)[0],
      label: 'Artillery Table, 2 rows',
    },
  ]);
  assert.equal(await shown(page), await transcript(page));
});

check(
  'a Basic Calculations screen as the native program prints it, answers shown after the questions',
  async ({ open, so }) => {
    const page = await open();
    const input = '1\n1\n0\n0\n3\n4\n5\n';
    await typeKeys(page, input);
    assert.equal(await output(page), so.far(input));
    assert.equal(await transcript(page), await shown(page));
    assert.match(await shown(page), /the point\? \(ft\) 0\nWhat is the y coordinate of the point\? \(ft\) 0\n/);
    assert.match(await shown(page), /The distance between the two points is 5 feet\./);
  },
);

check('a bad token and its complaint, as at the console', async ({ open, so }) => {
  const page = await open();
  const input = '1\n2\nabc\n';
  await typeKeys(page, input);
  assert.equal(await output(page), so.far(input));
  assert.match(await shown(page), /abc\nPlease enter a number\. $/);
});

check('Ctrl-D sends a typed line as it stands, and again ends the input', async ({ open, so }) => {
  const page = await open();
  await page.type('6');
  await page.press('Control+D');
  await page.press('Control+D');
  await settle(page);
  assert.ok(await page.evaluate(() => window.skyquell.ended()));
  assert.equal(await output(page), so.native('6'));
});

check('a Target Practice hit aimed at the printed target', async ({ open }) => {
  const page = await open();
  await typeKeys(page, '3\n1\n');
  const [, x, y] = (await output(page)).match(/The target is located at \((\d+), (\d+)\)\./);
  await typeKeys(page, shoot(x, y));
  assert.match(await shown(page), /You have hit the target\. You can now choose a new target\./);
  await typeKeys(page, '4\n');
  assert.match(await shown(page), /You hit the target 1 times\./);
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

check('Left, Right, Home, End, Backspace and Delete edit the answer; Tab types nothing', async ({ open, so }) => {
  const page = await open();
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
      await page.press('Enter');
      await settle(page);
    }
    await typeKeys(page, '5\n');
  }
  const taken = distances.map((rows) => `1\n1\n${rows.map(([, value]) => value).join('\n')}\n5\n`);
  assert.equal(await output(page), so.far(taken.join('')));
});

check("Up and Down walk this session's earlier answers and come back to the typed line", async ({ open, so }) => {
  const page = await open();
  await typeKeys(page, '1\n1\n30\n40\n');
  await pressAll(page, ['ArrowUp', 'ArrowUp', 'Enter']); // 30
  await settle(page);
  await pressAll(page, ['9', 'ArrowUp', 'ArrowUp', 'ArrowUp', 'ArrowDown']); // 40, from 9 -> 30 -> 40 -> 30 -> 40
  assert.equal(await fieldValue(page), '40');
  await pressAll(page, ['ArrowDown', 'ArrowDown']);
  assert.equal(await fieldValue(page), '9');
  await pressAll(page, ['ArrowUp', 'ArrowUp', 'Enter']);
  await settle(page);
  assert.equal(await output(page), so.far('1\n1\n30\n40\n30\n40\n'));
});

// Pasted as a player pastes: the block copied from a text box with the
// keys, then Control V in the field.
check('a pasted block is taken line by line', async ({ open, so }) => {
  const page = await open();
  await page.evaluate(() => {
    const box = document.createElement('textarea');
    box.id = 'copied';
    document.body.append(box);
    box.focus();
  });
  await page.type('1');
  for (const line of ['1', '0 0', '30 40', '']) {
    await page.press('Enter');
    await page.type(line);
  }
  await page.press('Control+A');
  await page.press('Control+C');
  await page.evaluate(() => {
    document.getElementById('copied').remove();
    document.getElementById('answer').focus();
  });
  await page.press('Control+V');
  await settle(page);
  assert.match(await shown(page), /The distance between the two points is 50 feet\./);
  assert.equal(await output(page), so.far('1\n1\n0 0\n30 40\n'));
});

check(
  'Ctrl-D ends the input; Ctrl-Z and the button take answers back, Enter throws nothing away',
  async ({ open, so }) => {
    const page = await open();
    const seed = await seedOf(page);
    const seeded = (input) => so.far(input, ['--seed', seed]);
    await typeKeys(page, '3\n1\n6\n');
    await page.press('Control+D');
    await settle(page);
    assert.ok(await page.evaluate(() => window.skyquell.ended()));
    await page.press('Enter');
    await page.press('Enter');
    assert.equal(await seedOf(page), seed);
    assert.equal(await output(page), so.native('3\n1\n6\n', ['--seed', seed]));
    await page.press('Control+Z');
    await settle(page);
    assert.equal(await page.evaluate(() => window.skyquell.ended()), false);
    assert.equal(await output(page), seeded('3\n1\n6\n'));
    assert.deepEqual(await spoken(page), [
      'Your last answer was taken back. Please enter the elevation of the barrel in degrees:',
    ]);
    await page.click('#take-back');
    await settle(page);
    assert.equal(await output(page), seeded('3\n1\n'));
    assert.equal(await shown(page), await transcript(page));
    await page.click('#restart');
    await settle(page);
    assert.notEqual(await seedOf(page), seed);
    assert.equal(await output(page), so.far(''));
  },
);

check('a reload resumes the session where it stood, said in short', async ({ open, so }) => {
  const page = await open();
  const input = '3\n2\n10\n45\n100\ny\n';
  await typeKeys(page, input);
  const seed = await seedOf(page);
  const before = await shown(page);
  await page.reload();
  await settle(page);
  assert.equal(await seedOf(page), seed);
  assert.equal(await output(page), so.far(input, ['--seed', seed]));
  assert.equal(await shown(page), before);
  assert.deepEqual(await spoken(page), [
    'Session resumed. Please enter the direction to face the barrel (horizontal angle in degrees):',
  ]);
});

check('a table of 100,000 rows shows a page at a time, its last row within reach', async ({ open, so }) => {
  const page = await open();
  const rows = 100000;
  const input = `2\n45\n100\n${rows}\n2\n0.5\n`;
  await typeKeys(page, input);
  const printed = so.far(input);
  assert.equal(await output(page), printed);
  const lines = printed.match(/^ *[\d.]+ {8,} *[\d.]+$/gm);
  const shownRows = () =>
    page.evaluate(() => {
      const found = document.querySelectorAll('#log .rows .body [role=row]');
      return [found.length, found[0].textContent, found[found.length - 1].textContent];
    });
  assert.deepEqual(await shownRows(), [10000, lines[0], lines[9999]]);
  const last = await page.evaluate(() =>
    [...document.querySelectorAll('#log .pager button')].findIndex((button) => button.textContent === 'Last rows'),
  );
  assert.ok(last >= 0, 'no Last rows button');
  await page.click(`#log .pager button:nth-of-type(${last + 1})`);
  assert.deepEqual(await shownRows(), [10000, lines[90000], lines[99999]]);
  assert.ok(await page.evaluate((end) => window.skyquell.output().endsWith(end + '\n'), mainMenuEnd));
});

module.exports = { checks, typeKeys, shown, seedOf, spoken };
