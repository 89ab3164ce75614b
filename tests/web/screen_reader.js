// The page under a real screen reader: Debian's Orca reads Debian's
// chromium or firefox-esr on a desktop of its own (desktop.js), and the keys are typed
// with xdotool as a player types them. A Target Practice visit with a miss
// and a hit, a 100-row Artillery Table and a reload; from what Orca spoke
// (its debug log) each turn's new output must come once and in the page's
// order, each shot's landing after it, the table as its summary and not its
// rows, and the reload as "Session resumed." and the question, not the
// history. Prints the seconds of speech after each answer.
//
// Usage: node screen_reader.js NATIVE_PROGRAM SITE_DIR [CHROMIUM | FIREFOX]
// (a browser whose name holds "firefox" is driven as Firefox)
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
  return { close: () => context.close(), page, loaded: () => page.waitForEvent('load', { timeout: 20000 }) };
}

// Firefox through WebDriver BiDi (puppeteer-core), in a window of its own
// on the desktop; its window is focused once, as Orca leaves its focus
// mode when a window is focused again.
async function openFirefox(desktop) {
  const puppeteer = require('puppeteer-core');
  const browser = await puppeteer.launch({
    browser: 'firefox',
    executablePath: findBrowser(browserName),
    headless: false,
    defaultViewport: null,
    args: ['--width=1280', '--height=1000'],
    env: { ...desktop.env, GNOME_ACCESSIBILITY: '1', MOZ_ENABLE_WAYLAND: '0' },
    extraPrefsFirefox: { 'accessibility.force_disabled': 0, 'browser.aboutwelcome.enabled': false },
  });
  const [page] = await browser.pages();
  const windows = desktop.xdotool('search', '--sync', '--onlyvisible', '--class', 'firefox').split('\n');
  desktop.xdotool('windowfocus', '--sync', windows[windows.length - 1]);
  return {
    close: () => browser.close(),
    page,
    loaded: () => page.waitForNavigation({ waitUntil: 'load', timeout: 20000 }),
  };
}

const programWaits = (page) =>
  waitFor(
    'the program to wait for an answer',
    () => page.evaluate(() => Boolean(window.skyquell && window.skyquell.waiting())).catch(() => false),
    15000,
  );

// One answer as a player gives it: the keys, then Enter; what Orca spoke
// from Enter until it fell silent, and the seconds of audio that made.
async function answer(desktop, page, text, { waits = true } = {}) {
  if (text) {
    desktop.type(text);
    await quiet(desktop, { least: 0, still: 300 });
  }
  const mark = desktop.speech.mark();
  const audio = desktop.audio.mark();
  desktop.key('Return');
  await quiet(desktop);
  if (waits) {
    await programWaits(page);
  }
  return { spoken: desktop.speech.since(mark), seconds: desktop.audio.secondsSince(audio) };
}

const excerpt = (spoken) => spoken.map((utterance) => `    «${utterance}»`).join('\n');

// A turn's text must be heard once, whole, in the page's order, then what
// follows it (what the pictures drew of it, the notice of the end). Orca also reads out the field's new description
// (the question) and echoes the keys; after an answer nothing else may be
// said. Gives the characters of the description it read.
function checkTurn(label, spoken, { turn, then, question, typed = '', alone = true }) {
  const said = spoken.filter((utterance) => !isEcho(utterance, typed));
  const where = `${label}: Orca spoke\n${excerpt(spoken)}\n  where the turn was\n    «${turn}»`;
  const described = -1;
  const all = said.join(' ');
  assert.equal(occurrences(all, turn), 1, `${where}\n  not once`);
  if (then) {
    const heard = all.match(then);
    assert.ok(heard, `${where}\n  and no ${then}`);
    assert.equal(all.match(new RegExp(then, 'g')).length, 1, `${where}\n  and ${then} more than once`);
    assert.ok(heard.index >= all.indexOf(turn) + turn.length, `${where}\n  and ${then} before it`);
  }
  if (alone) {
    const rest = said.filter(
      (utterance) => !turn.includes(utterance) && !utterance.includes(turn) && !(then && then.test(utterance)),
    );
    assert.deepEqual(rest, [], `${where}\n  and more`);
  }
  return described >= 0 ? question.length : 0;
}

// The question at a load or a reload is heard once: not again as the
// field's name when the field gets the focus.
function heardOnce(label, spoken, question) {
  const said = spoken.filter((utterance) => !isEcho(utterance, '')).join(' ');
  assert.equal(
    occurrences(said, question),
    1,
    `${label}: Orca spoke\n${excerpt(spoken)}\n  and not «${question}» once`,
  );
}

// The table's turn: a short summary (how many rows, the columns, the first
// and the last row) in place of the rows, then the text after the table.
function checkTable(spoken, printed, question) {
  const lines = printed.split('\n');
  const rowLines = lines
    .map((line, at) => (/^\s*-?[\d.]+\s+-?[\d.]+\s*$/.test(line) ? at : -1))
    .filter((at) => at >= 0);
  const rows = rowLines.map((at) => lines[at].trim().split(/\s+/));
  assert.equal(rows.length, 100, 'the native program printed no 100-row table');
  const after = speakable(lines.slice(rowLines[99] + 1).join('\n'));
  const all = spoken.filter((utterance) => !isEcho(utterance, '1')).join(' ');
  const where = `the table: Orca spoke\n${excerpt(spoken)}`;
  const start = all.indexOf('Artillery Table, 100 rows');
  assert.ok(start >= 0 && all.indexOf(after, start) > start, `${where}\n  with no summary and then «${after}»`);
  const summary = all.slice(start, all.indexOf(after, start)).trim();
  for (const part of ['Velocity', 'Distance', ...rows[0], ...rows[99]]) {
    assert.ok(summary.includes(part), `${where}\n  without ${part} in the summary`);
  }
  for (const row of rows.slice(1, 99)) {
    assert.ok(!all.includes(row[1]), `${where}\n  with the row ${row.join(' ')}`);
  }
  return checkTurn('the table', spoken, { turn: `${summary} ${after}`, question, typed: '1' });
}

async function main() {
  const [, x, y] = /The target is located at \((-?\d+), (-?\d+)\)/.exec(printedAfter(['3', '1']));
  const hit = shoot(x, y).trim().split('\n');
  // What the pictures say of a shot, after the turn's text.
  const missNews = /Shot 1 landed at \([^)]*\), [\d.e+-]+ ft [^:]*: a miss\./;
  const hitNews = /Shot 2 landed at \([^)]*\), [\d.e+-]+ ft from the target: a hit\./;
  // Easy, a miss, another shot, a hit, back to the menu; then a table of
  // 100 rows from 100 mph up by 1 mph.
  const turns = [
    ['3'],
    ['1'],
    ['0'],
    ['45'],
    ['100', missNews],
    ['y'],
    [hit[0]],
    [hit[1]],
    [hit[2], hitNews],
    ['4'],
    ['2'],
    ['45'],
    ['100'],
    ['100'],
    ['2'],
  ];

  const desktop = await startDesktop();
  const server = await serve(siteDir);
  const figures = [];
  let browser;
  try {
    browser = await (/firefox/.test(path.basename(browserName)) ? openFirefox : openChromium)(desktop);
    const { page } = browser;
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    const question = () => page.evaluate(() => document.getElementById('question').textContent);

    // The page as a player opens it: its address typed into chromium's.
    desktop.key('ctrl+l');
    desktop.type(`${server.url}?seed=${seed}`);
    const loaded = await answer(desktop, page, '');
    loaded.described = checkTurn('the load', loaded.spoken, {
      turn: speakable(printedAfter([])),
      question: await question(),
      alone: false,
    });
    heardOnce('the load', loaded.spoken, await question());
    figures.push(['the load', loaded]);

    const answers = [];
    for (const [text, then] of turns) {
      const before = printedAfter(answers);
      answers.push(text);
      const heard = await answer(desktop, page, text);
      const turn = printedAfter(answers).slice(before.length);
      heard.described = checkTurn(`the answer ${text}`, heard.spoken, {
        turn: speakable(turn),
        then,
        question: await question(),
        typed: text,
      });
      figures.push([text, heard]);
    }
    const before = printedAfter(answers);
    answers.push('1');
    const table = await answer(desktop, page, '1');
    table.described = checkTable(table.spoken, printedAfter(answers).slice(before.length), await question());
    figures.push(['1 (a table of 100 rows)', table]);

    // A reload (F5): where the session stands, not its history.
    const mark = desktop.speech.mark();
    const audio = desktop.audio.mark();
    const reloading = browser.loaded();
    desktop.key('F5');
    await reloading;
    await quiet(desktop);
    await programWaits(page);
    const reload = { spoken: desktop.speech.since(mark), seconds: desktop.audio.secondsSince(audio), described: 0 };
    figures.push(['the reload', reload]);
    const said = reload.spoken.filter((utterance) => !isEcho(utterance, '')).join(' ');
    const where = `the reload: Orca spoke\n${excerpt(reload.spoken)}`;
    assert.equal(
      occurrences(said, `Session resumed. ${await question()}`),
      1,
      `${where}\n  not "Session resumed." and the question once`,
    );
    heardOnce('the reload', reload.spoken, await question());
    // Brief beside what the session said before it.
    const spokenBefore = figures.slice(0, -1).reduce((sum, [, { seconds }]) => sum + seconds, 0);
    assert.ok(
      reload.seconds <= 0.25 * spokenBefore,
      `${where}\n  for ${reload.seconds.toFixed(1)} s, more than 0.25 of the ${spokenBefore.toFixed(1)} s before it`,
    );
    console.log(
      `figure: the reload spoke ${(reload.seconds / spokenBefore).toFixed(2)} of the session's speech before it`,
    );
    for (const history of [
      'The target is located',
      'You have hit the target',
      'Artillery Table',
      '(1) Basic Calculations',
    ]) {
      assert.ok(!said.includes(history), `${where}\n  with the history: ${history}`);
    }

    // Quitting: the goodbye, then the page's notice of the end.
    const beforeEnd = printedAfter(answers);
    answers.push('6');
    const end = await answer(desktop, page, '6', { waits: false });
    end.described = checkTurn('the quit', end.spoken, {
      turn: speakable(printedAfter(answers).slice(beforeEnd.length)),
      then: /The session has ended\./,
      question: await question(),
      typed: '6',
    });
    figures.push(['6 (quit)', end]);
    assert.deepEqual(errors, []);
  } finally {
    console.log(
      'Seconds of speech after each answer: the samples espeak-ng made, as speech-dispatcher counted ' +
        'them, from Enter until Orca fell silent; the characters Orca spoke (its echo of the keys included), ' +
        "and of them the field's description read out before the turn:",
    );
    for (const [label, { spoken, seconds, described }] of figures) {
      const characters = spoken.join('').length;
      console.log(
        `  ${label.padEnd(26)} ${seconds.toFixed(1).padStart(6)} s ${String(characters).padStart(5)} characters` +
          ` ${String(described).padStart(4)} description`,
      );
    }
    if (browser) {
      await browser.close().catch(() => {});
    }
    server.close();
    desktop.stop();
  }
}

const limit = setTimeout(() => {
  console.error(`the screen reader's test did not end within ${runLimit / 1000} s`);
  process.exit(1);
}, runLimit);
main().then(
  () => {
    clearTimeout(limit);
    console.log('Orca heard each turn once and in order, the table as its summary, the reload in short');
  },
  (error) => {
    console.error(error);
    process.exit(1);
  },
);
