// The page as each player meets it, in Debian's chromium: the accessibility
// tree a screen reader reads, what it is told each turn, the keyboard alone,
// the mouse, narrow screens, and axe-core's WCAG 2.1 A and AA rules.
//
// Usage: node access_in_browser.js NATIVE_PROGRAM SITE_DIR [CHROMIUM]
'use strict';
const {
  assert,
  nativeSoFar,
  typeKeys,
  seedOfPage,
  openPage,
  accessibilityTree,
  nameOf,
  roleOf,
  axeViolations,
  textOutsideWindow,
  check,
  run,
} = require('./chromium_checks');

check('the dialogue can be selected with the mouse, as any text', async (page) => {
  const expected = nativeSoFar('');
  const box = await page.locator('#log').boundingBox();
  await page.mouse.move(box.x + 2, box.y + 2);
  await page.mouse.down();
  await page.mouse.move(box.x + box.width - 2, box.y + box.height - 2, { steps: 5 });
  await page.mouse.up();
  assert.equal(await page.evaluate(() => window.getSelection().toString().trim()), expected.trim());
});

check('the accessibility tree holds the dialogue, the field is named, and the question is a heading', async (page) => {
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
  // Named alone, not by the question, which a screen reader would then say
  // again at every load and focus: a turn is heard once.
  assert.equal(nameOf(field), 'Your answer');
  assert.equal(field.description, undefined);
  await typeKeys(page, '1\n');
  const asked = (await accessibilityTree(page)).find((node) => roleOf(node) === 'textbox');
  assert.equal(nameOf(asked), 'Your answer');
  // The question is a heading of its own, one step away.
  assert.equal(await page.textContent('h2#question'), 'What is the x coordinate of the point? (ft)');
});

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

run({
  pages: [
    ['axe-core finds no WCAG 2.1 A or AA fault at the start, mid-game and at the end, wide and narrow', axeAudit],
  ],
});
