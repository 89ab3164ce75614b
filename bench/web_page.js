// The page under long play, in Debian's chromium, headless: what an answer
// costs as a game grows, a reload that replays a long game, a pasted
// script, and an Artillery Table of ten million rows. Prints figures, not
// verdicts; with a second site (the page as it was, say) it plays the same
// on both, side by side, and prints the ratio.
//
// The table's floor is the same module under node writing the same table to
// /dev/null, timed in turn with the page's (SKYQUELL_BENCH_TABLES times
// each, 3 by default), so that both see the same machine.
//
// Usage: node bench/web_page.js NATIVE_PROGRAM SITE_DIR [BASELINE_SITE_DIR]
//   (NODE_PATH=build/web/npm/node_modules; SKYQUELL_BENCH_ROWS sets the
//   table's rows, 10000000 by default; SKYQUELL_BENCH_ANSWERS the answers
//   at which an answer is timed, 250,1000,3000,10000; SKYQUELL_BENCH_REPLAY
//   the answers a reload replays, 10000; SKYQUELL_BENCH_PARTS the parts
//   run, game,reload,paste,table by default)
'use strict';
const { spawn } = require('child_process');
const fs = require('fs');
const path = require('path');
const { sideBySide } = require('./side_by_side');

const [nativeProgram, siteDir, baselineDir] = process.argv.slice(2);
const tableRows = Number(process.env.SKYQUELL_BENCH_ROWS || 10000000);
const milestones = (process.env.SKYQUELL_BENCH_ANSWERS || '250,1000,3000,10000').split(',').map(Number);
const replayed = Number(process.env.SKYQUELL_BENCH_REPLAY || 10000);
const sampled = 50; // answers timed at each milestone
const tableRuns = Number(process.env.SKYQUELL_BENCH_TABLES || 3);
const parts = (process.env.SKYQUELL_BENCH_PARTS || 'game,reload,paste,table').split(',');

// One visit to the distance calculator is seven answers; the game goes on
// from the main menu.
const visit = ['1', '1', '0', '0', '3', '4', '5'];
const answers = (count) => Array.from({ length: count }, (_, i) => `${visit[i % visit.length]}\n`);

// Long tasks are watched from the page's first script on.
const watchTasks = () => {
  window.longTasks = [];
  new PerformanceObserver((list) =>
    list.getEntries().forEach((entry) => window.longTasks.push(entry.duration)),
  ).observe({ type: 'longtask', buffered: true });
};

const ready = (page) =>
  page.waitForFunction(() => window.skyquell && window.skyquell.waiting(), null, { timeout: 300000, polling: 50 });

// The resident memory of the renderers of the browser this process started,
// in MB (one page is open): another browser on the machine is not counted.
function parentOf(pid) {
  try {
    // The name in parentheses may hold blanks; the parent's id follows it.
    return Number(
      fs
        .readFileSync(`/proc/${pid}/stat`, 'utf8')
        .replace(/^.*\) /s, '')
        .split(' ')[1],
    );
  } catch {
    return 0;
  }
}

function startedHere(pid) {
  for (let at = parentOf(pid); at > 1; at = parentOf(at)) {
    if (at === process.pid) {
      return true;
    }
  }
  return false;
}

function rendererMemory() {
  let kib = 0;
  for (const pid of fs.readdirSync('/proc').filter((name) => /^\d+$/.test(name))) {
    try {
      if (fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8').includes('--type=renderer') && startedHere(Number(pid))) {
        kib += Number(/VmRSS:\s+(\d+)/.exec(fs.readFileSync(`/proc/${pid}/status`, 'utf8'))[1]);
      }
    } catch {
      // a process gone meanwhile
    }
  }
  return Math.round(kib / 1024);
}

// What the page's script holds, once its garbage is collected.
const heap = (page) =>
  page.evaluate(() => {
    window.gc();
    return Math.round(performance.memory.usedJSHeapSize / 1048576);
  });

// Types `lines` one at a time, each once the program waits, and gives the
// mean ms from an answer to its turn drawn and painted.
function timeAnswers(page, lines) {
  return page.evaluate(async (typed) => {
    const waiting = () =>
      new Promise((resolve) => {
        const look = () => (window.skyquell.waiting() ? resolve() : setTimeout(look, 0));
        look();
      });
    const started = performance.now();
    for (const line of typed) {
      window.skyquell.type(line);
      await waiting();
      await window.skyquell.drawn();
      await new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
    }
    return (performance.now() - started) / typed.length;
  }, lines);
}

async function longGame(browser, url) {
  const page = await browser.newPage();
  await page.goto(`${url}?seed=1`);
  await ready(page);
  const figures = [];
  let played = 0;
  for (const milestone of milestones) {
    // Up to the milestone at once, as a pasted script; then timed.
    await page.evaluate((lines) => window.skyquell.type(lines.join('')), answers(milestone - played).slice(played % 7));
    await ready(page);
    played = milestone;
    const perAnswer = await timeAnswers(page, answers(played + sampled).slice(played));
    played += sampled;
    figures.push({ answers: milestone, perAnswer, heap: await heap(page), renderer: rendererMemory() });
  }
  await page.close();
  return figures;
}

async function reload(browser, url, count) {
  const page = await browser.newPage();
  await page.addInitScript(watchTasks);
  await page.goto(`${url}?seed=1`);
  await ready(page);
  await page.evaluate((lines) => window.skyquell.type(lines.join('')), answers(count));
  await ready(page);
  const played = await page.evaluate(() => window.skyquell.output());
  const started = Date.now();
  await page.reload();
  await ready(page);
  await page.evaluate(() => window.skyquell.drawn());
  const elapsed = Date.now() - started;
  if ((await page.evaluate(() => window.skyquell.output())) !== played) {
    throw new Error('the reload did not replay the game');
  }
  const tasks = await page.evaluate(() => window.longTasks);
  await page.close();
  return { elapsed, longest: Math.max(0, ...tasks) };
}

async function paste(browser, url, count) {
  const page = await browser.newPage();
  await page.goto(`${url}?seed=1`);
  await ready(page);
  const elapsed = await page.evaluate(async (text) => {
    const started = performance.now();
    const data = new DataTransfer();
    data.setData('text/plain', text);
    document
      .getElementById('answer')
      .dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }));
    while (!window.skyquell.waiting()) {
      await new Promise((resolve) => setTimeout(resolve, 1));
    }
    await window.skyquell.drawn();
    return performance.now() - started;
  }, answers(count).join(''));
  await page.close();
  return elapsed;
}

// The last row the native program prints for the table, read as it streams.
function nativeLastRow(input) {
  return new Promise((resolve) => {
    const child = spawn(nativeProgram, ['--seed', '1']);
    let tail = '';
    let last = null;
    child.stdout.on('data', (data) => {
      const lines = (tail + data).split('\n');
      tail = lines.pop();
      for (const line of lines) {
        if (/^ *[\d.]+ {8,} *[\d.]+$/.test(line)) {
          last = line;
        }
      }
    });
    child.on('close', () => resolve(last));
    child.stdin.end(input);
  });
}

async function longTable(browser, url) {
  const input = `2\n45\n100\n${tableRows}\n2\n0.001\n`;
  const page = await browser.newPage();
  await page.addInitScript(watchTasks);
  await page.goto(`${url}?seed=1`);
  await ready(page);
  const started = Date.now();
  await page.evaluate((typed) => window.skyquell.type(typed), input);
  await ready(page);
  await page.evaluate(() => window.skyquell.drawn());
  const elapsed = Date.now() - started;
  const figures = {
    elapsed,
    heap: await heap(page),
    renderer: rendererMemory(),
    longest: Math.max(0, ...(await page.evaluate(() => window.longTasks))),
  };
  const pager = await page.$('text=Last rows');
  if (pager) {
    await pager.click();
    // A page kept as a blob is read back before it shows.
    await page.waitForFunction((rows) => {
      const shown = document.querySelectorAll('#log .rows [role=row]');
      return shown.length && shown[shown.length - 1].getAttribute('aria-rowindex') === String(rows + 1);
    }, tableRows);
  }
  // The last row in the table's box once "Last rows" has shown it.
  figures.lastRowInView = await page.evaluate(() => {
    const boxes = document.querySelectorAll('#log .rows');
    const box = boxes[boxes.length - 1];
    const rows = box.querySelectorAll('[role=row]');
    const row = rows[rows.length - 1].getBoundingClientRect();
    const shown = box.getBoundingClientRect();
    return row.top >= shown.top && row.bottom <= shown.bottom + 1;
  });
  // A table's rows are its rows, or (on a page without them) its lines.
  const lastShown = await page.evaluate(() => {
    const rows = document.querySelectorAll('#log .rows [role=row]');
    const tables = document.querySelectorAll('#log .rows');
    return rows.length
      ? rows[rows.length - 1].textContent
      : tables[tables.length - 1].textContent.trimEnd().split('\n').pop();
  });
  figures.lastRowReached = lastShown === (await nativeLastRow(input));
  figures.fieldReached = await page.evaluate(() => {
    const field = document.getElementById('answer');
    field.scrollIntoView({ block: 'end' });
    const box = field.getBoundingClientRect();
    return box.top >= 0 && box.bottom <= window.innerHeight;
  });
  await page.close();
  return figures;
}

// The floor: the same module under node, writing the same table to
// /dev/null; ms from its start to its end.
function moduleTable(siteDir, input) {
  const runner = path.join(__dirname, '..', 'web', 'build', 'run_module.cjs');
  const started = Date.now();
  const nowhere = fs.openSync('/dev/null', 'w');
  const child = spawn(process.execPath, [runner, path.join(siteDir, 'skyquell.js'), '--seed', '1'], {
    stdio: ['pipe', nowhere, 'inherit'],
  });
  fs.closeSync(nowhere);
  child.stdin.end(input);
  return new Promise((resolve, reject) =>
    child.on('close', (status) =>
      status === 0 ? resolve(Date.now() - started) : reject(new Error(`the module ended with ${status}`)),
    ),
  );
}

// The page's table and the module's, in turn.
async function tables(browser, url, dir) {
  const runs = [];
  for (let run = 0; run < tableRuns; run += 1) {
    const page = await longTable(browser, url);
    page.floor = await moduleTable(dir, `2\n45\n100\n${tableRows}\n2\n0.001\n`);
    runs.push(page);
  }
  return runs;
}

async function measure(browser, url, dir) {
  const has = (part) => parts.includes(part);
  return {
    game: has('game') ? await longGame(browser, url) : null,
    reload: has('reload') ? await reload(browser, url, replayed) : null,
    paste: has('paste') ? await paste(browser, url, 1000) : null,
    table: has('table') ? await tables(browser, url, dir) : null,
  };
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const spread = (values) => `${Math.min(...values)}–${Math.max(...values)}`;

function reportGame(figures, ratio, base) {
  figures.game.forEach((at) => {
    const was = base && base.game.find((other) => other.answers === at.answers);
    console.log(
      `  at ${at.answers} answers: ${at.perAnswer.toFixed(1)} ms an answer${was ? ratio(at.perAnswer, was.perAnswer) : ''}; ` +
        `JS heap ${at.heap} MB, renderer ${at.renderer} MB`,
    );
  });
  const [first] = figures.game;
  const last = figures.game[figures.game.length - 1];
  console.log(
    `  an answer at ${last.answers} costs ${(last.perAnswer / first.perAnswer).toFixed(2)} times one at ${first.answers}`,
  );
}

function reportTable(runs) {
  const page = runs.map((run) => run.elapsed);
  const floor = runs.map((run) => run.floor);
  const ratios = runs.map((run) => run.elapsed / run.floor);
  console.log(
    `  ${tableRows}-row table, ${runs.length} runs: the page ${median(page)} ms (${spread(page)}), ` +
      `the module under node to /dev/null ${median(floor)} ms (${spread(floor)}): ` +
      `${(median(page) / median(floor)).toFixed(2)}× its floor (each run ${ratios.map((r) => r.toFixed(2)).join(', ')})`,
  );
  runs.forEach((t) =>
    console.log(
      `    longest main-thread task over 50 ms: ${t.longest ? `${t.longest.toFixed(0)} ms` : 'none'}, JS heap ${t.heap} MB, renderer ${t.renderer} MB; ` +
        `last row reached: ${t.lastRowReached}; last row in view: ${t.lastRowInView}; field reached: ${t.fieldReached}`,
    ),
  );
}

function report(name, figures, base) {
  const ratio = (value, baseValue) => (base ? ` (${(value / baseValue).toFixed(2)} of the baseline's)` : '');
  console.log(`${name}:`);
  if (figures.game) {
    reportGame(figures, ratio, base);
  }
  if (figures.reload) {
    console.log(
      `  reload replaying ${replayed} answers: ${figures.reload.elapsed} ms, longest task ${figures.reload.longest.toFixed(0)} ms` +
        ratio(figures.reload.elapsed, base && base.reload.elapsed),
    );
  }
  if (figures.paste) {
    console.log(`  paste of 1000 lines: ${figures.paste.toFixed(0)} ms${ratio(figures.paste, base && base.paste)}`);
  }
  if (figures.table) {
    reportTable(figures.table);
  }
}

sideBySide({
  siteDir,
  baselineDir,
  flags: ['--enable-precise-memory-info', '--js-flags=--expose-gc'],
  measure,
  report,
});
