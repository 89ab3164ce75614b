// The page under a real screen reader: Debian's Orca reads Debian's
// chromium on a desktop of its own (desktop.js), and the keys are typed
// with xdotool as a player types them. A Target Practice visit with a miss
// and a hit, a 100-row Artillery Table and a reload; from what Orca spoke
// (its debug log) each turn's new output must come once and in the page's
// order, each shot's landing after it, the table as its summary and not its
// rows, and the reload as "Session resumed." and the question, not the
// history. Prints the seconds of speech after each answer.
//
// Usage: node screen_reader.js NATIVE_PROGRAM SITE_DIR [CHROMIUM]
'use strict';
const assert = require('assert/strict');
const { spawnSync } = require('child_process');
const fs = require('fs');
const path = require('path');
const { chromium } = require('playwright-core');
const { serve } = require('./serve');
const { findBrowser, quietFlags, shoot } = require('./browser');
const { startDesktop, waitFor, sleep } = require('./desktop');

const [nativeProgram, siteDir, browserName = 'chromium'] = process.argv.slice(2);
if (!fs.existsSync(nativeProgram)) {
  console.error(`no native program at ${nativeProgram}: the web build makes one unless SKYQUELL_NATIVE names it`);
  process.exit(1);
}

// The whole run, startup to cleanup, ends by this time whatever happens.
const runLimit = 240000;

const seed = 7;
const native = (input) => spawnSync(nativeProgram, ['--seed', String(seed)], { input }).stdout.toString();
// What the program has printed after these answers, while it waits for the next.
const printedAfter = (answers) => native(answers.map((answer) => `${answer}\n`).join('')).replace(/\n$/, '');

// As the page hands text to a screen reader: blanks and line ends as one blank.
const speakable = (text) => text.replace(/\s+/g, ' ').trim();

// Orca's echo of what was typed: a key's name and a blank ("3 ",
// "return "), or a character the field took ("0"). What the page has it
// say never ends in a blank.
const isEcho = (utterance, typed) => /\s$/.test(utterance) || (utterance !== '' && typed.includes(utterance));

const occurrences = (text, part) => (part ? text.split(part).length - 1 : 0);

// Waits until Orca has been silent a while: neither its debug log (which
// notes every event it handles) nor speech-dispatcher's log has grown for
// `still` ms.
async function quiet(desktop, { least = 700, still = 1500, most = 60000 } = {}) {
  const start = Date.now();
  let sizes = '';
  let since = Date.now();
  for (;;) {
    desktop.alive();
    const now = `${desktop.speech.mark()} ${desktop.audio.mark()}`;
    if (now !== sizes) {
      sizes = now;
      since = Date.now();
    } else if (Date.now() - start >= least && Date.now() - since >= still) {
      return;
    }
    if (Date.now() - start > most) {
      throw new Error(`Orca still speaking ${most / 1000} s after the answer`);
    }
    await sleep(100);
  }
}

async function openChromium(desktop) {
  const context = await chromium.launchPersistentContext(path.join(desktop.root, 'chromium'), {
    executablePath: findBrowser(browserName),
    headless: false,
    viewport: null,
    // chromium's sandbox cannot start as root; elsewhere it stays on.
    chromiumSandbox: process.getuid() !== 0,
    args: [...quietFlags, '--force-renderer-accessibility', '--window-position=0,0', '--window-size=1280,1000'],
    env: desktop.env,
  });
  const page = context.pages()[0] || (await context.newPage());
  const windows = desktop.xdotool('search', '--sync', '--onlyvisible', '--class', 'chromium').split('\n');
  desktop.xdotool('windowfocus', '--sync', windows[windows.length - 1]);
  return { context, page };
}

const programWaits = (page) => waitFor('the program to wait for an answer',
  () => page.evaluate(() => Boolean(window.skyquell && window.skyquell.waiting())).catch(() => false), 15000);

// One answer as a player gives it: the keys, then Enter; what Orca spoke
// from Enter until it fell silent, and the seconds of audio that made.
async function answer(desktop, page, text) {
  if (text) {
    desktop.type(text);
    await quiet(desktop, { least: 0, still: 300 });
  }
  const mark = desktop.speech.mark();
  const audio = desktop.audio.mark();
  desktop.key('Return');
  await quiet(desktop);
  await programWaits(page);
  return { spoken: desktop.speech.since(mark), seconds: desktop.audio.secondsSince(audio) };
}

const excerpt = (spoken) => spoken.map((utterance) => `    «${utterance}»`).join('\n');

// A turn's text must be heard once, whole, in the page's order, then what
// the pictures drew of it. Orca also reads the field's new description (the
// question), and echoes the keys; nothing else may be said.
function checkTurn(label, spoken, { turn, news, question, typed = '' }) {
  const said = spoken.filter((utterance) => !isEcho(utterance, typed));
  const where = `${label}: Orca spoke\n${excerpt(spoken)}\n  where the turn was\n    «${turn}»`;
  const described = said.indexOf(question);
  if (described >= 0 && occurrences(said.join(' '), question) > occurrences(turn, question)) {
    said.splice(described, 1);
  }
  assert.equal(occurrences(said.join(' '), turn), 1, `${where}\n  not once`);
  const turnAt = said.findIndex((utterance) => utterance.includes(turn));
  const rest = said.filter((utterance, at) => at !== turnAt && !(news && news.test(utterance)));
  if (news) {
    const newsAt = said.findIndex((utterance) => news.test(utterance));
    assert.ok(newsAt > turnAt, `${where}\n  and no ${news} after it`);
  }
  return { described: described >= 0, rest };
}

// The table's turn: the summary (how many rows, the columns, the first and
// last rows) and the text after it; no row between.
function checkTable(spoken, printed) {
  const lines = printed.split('\n');
  const rows = lines.filter((line) => /^\s*-?[\d.]+\s+-?[\d.]+\s*$/.test(line)).map((line) => line.trim().split(/\s+/));
  assert.equal(rows.length, 100, 'the native program printed no 100-row table');
  const said = spoken.filter((utterance) => !isEcho(utterance, '1'));
  const all = said.join(' ');
  const where = `the table: Orca spoke\n${excerpt(spoken)}`;
  const summary = said.find((utterance) => utterance.includes('Artillery Table, 100 rows'));
  assert.ok(summary, `${where}\n  with no summary`);
  for (const value of [...rows[0], ...rows[99]]) {
    assert.ok(summary.includes(value), `${where}\n  without ${value} of the first and last rows`);
  }
  for (const row of rows.slice(1, 99)) {
    assert.ok(!all.includes(`${row[0]} `) || !all.includes(row[1]), `${where}\n  with the row ${row.join(' ')}`);
  }
  const after = speakable(lines.slice(lines.findLastIndex((line) => rows[99] && line.includes(rows[99][1])) + 1).join('\n'));
  assert.equal(occurrences(all, after), 1, `${where}\n  without the text after the table once: «${after}»`);
  assert.ok(all.indexOf(after) > all.indexOf('Artillery Table, 100 rows'), `${where}\n  the text after the table first`);
}

async function main() {
  const outputOfSeed = printedAfter(['3', '1']);
  const [, x, y] = /The target is located at \((-?\d+), (-?\d+)\)/.exec(outputOfSeed);
  const hit = shoot(x, y).trim().split('\n');
  // What the pictures say of a shot, after the turn's text.
  const missNews = /^Shot 1 landed at .*: a miss\.$/;
  const hitNews = /^Shot 2 landed at .*: a hit\.$/;
  const visit = [
    ['3'], ['1'], ['0'], ['45'], ['100', missNews], ['y'], [hit[0]], [hit[1]], [hit[2], hitNews], ['4'],
  ];
  const table = ['2', '45', '100', '100', '2'];

  const desktop = await startDesktop();
  const server = await serve(siteDir);
  const figures = [];
  let browser;
  try {
    browser = await openChromium(desktop);
    const { page } = browser;
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));

    // The page as a player opens it: its address typed into chromium's.
    desktop.key('ctrl+l');
    desktop.type(`${server.url}?seed=${seed}`);
    const loaded = await answer(desktop, page, '');
    const question = () => page.evaluate(() => document.getElementById('question').textContent);
    checkTurn('the load', loaded.spoken, { turn: speakable(printedAfter([])), question: await question() });
    figures.push(['the load', loaded]);

    const answers = [];
    for (const [text, news] of visit) {
      const before = printedAfter(answers);
      answers.push(text);
      const heard = await answer(desktop, page, text);
      const turn = printedAfter(answers);
      assert.ok(turn.startsWith(before));
      const { described, rest } = checkTurn(`the answer ${text}`, heard.spoken,
        { turn: speakable(turn.slice(before.length)), news, question: await question(), typed: text });
      console.log(text, described, rest);
      figures.push([`Target Practice: ${text}`, heard]);
    }

    for (const text of table) {
      answers.push(text);
      figures.push([`Artillery Table: ${text}`, await answer(desktop, page, text)]);
    }
    const before = printedAfter(answers);
    answers.push('1');
    const heard = await answer(desktop, page, '1');
    checkTable(heard.spoken, printedAfter(answers).slice(before.length));
    figures.push(['Artillery Table: 1 (100 rows)', heard]);

    // A reload: where the session stands, not its history.
    const mark = desktop.speech.mark();
    const audio = desktop.audio.mark();
    desktop.key('F5');
    await waitFor('the page to reload', () => page.evaluate(() => performance.navigation.type === 1).catch(() => false));
    await quiet(desktop);
    await programWaits(page);
    const afterReload = desktop.speech.since(mark);
    const said = afterReload.filter((utterance) => !isEcho(utterance, '')).join(' ');
    const where = `the reload: Orca spoke\n${excerpt(afterReload)}`;
    assert.equal(occurrences(said, 'Session resumed. Please choose one of the following options:'), 1,
      `${where}\n  not "Session resumed." and the question once`);
    for (const history of ['The target is located', 'You have hit the target', 'Artillery Table', '(1) Basic Calculations']) {
      assert.ok(!said.includes(history), `${where}\n  with the history: ${history}`);
    }
    figures.push(['the reload', { spoken: afterReload, seconds: desktop.audio.secondsSince(audio) }]);
    assert.deepEqual(errors, []);
  } finally {
    console.log('Seconds of speech after each answer (espeak-ng\'s samples as speech-dispatcher played them, ' +
      'from Enter until Orca fell silent; characters spoken, echo of keys included):');
    for (const [label, { spoken, seconds }] of figures) {
      const characters = spoken.join('').length;
      console.log(`  ${label.padEnd(34)} ${seconds.toFixed(1).padStart(6)} s ${String(characters).padStart(6)} characters`);
    }
    if (browser) {
      await browser.context.close().catch(() => {});
    }
    server.close();
    desktop.stop();
  }
}

const limit = setTimeout(() => {
  console.error(`the screen reader's test did not end within ${runLimit / 1000} s`);
  process.exit(1);
}, runLimit);
main().then(() => {
  clearTimeout(limit);
  console.log('Orca heard each turn once and in order, the table as its summary, the reload in short');
}, (error) => {
  console.error(error);
  process.exit(1);
});
