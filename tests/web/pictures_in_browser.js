// The pictures beside the dialogue, in Debian's chromium, headless: after
// scripted sessions, each picture's words name what the dialogue printed,
// its marks sit where the printed coordinates put them on its drawn axes,
// and the dialogue is the native program's, byte for byte. Saves
// screenshots at desktop and phone sizes beside the site folder.
//
// Usage: node pictures_in_browser.js NATIVE_PROGRAM SITE_DIR [CHROMIUM]
'use strict';
const assert = require('assert/strict');
const { spawnSync } = require('child_process');
const fs = require('fs');
const path = require('path');
const { chromium } = require('playwright-core');
const { serve } = require('./serve');
const {
  findBrowser,
  quietFlags,
  settle,
  output,
  accessibilityNodes,
  shoot,
  holdBack,
  runChecks,
} = require('./browser');

const [nativeProgram, siteDir, browserPath = 'chromium'] = process.argv.slice(2);
const screenshotDir = path.join(path.dirname(path.resolve(siteDir)), 'screenshots');
const seed = '2026';

// The native program's output for `input` under the seed, without the
// empty line it prints at the end of input: the page's session still waits.
const native = (input) => spawnSync(nativeProgram, ['--seed', seed], { input }).stdout.toString().replace(/\n$/, '');

// Types the lines through the page's own entry point, one at a time, as a
// player would, and waits for the picture to be drawn.
async function play(page, input) {
  for (const line of input.split(/(?<=\n)/)) {
    await page.evaluate((text) => window.skyquell.type(text), line);
    await settle(page, { drawn: false });
  }
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => resolve())));
}

const words = (page) => page.evaluate(() => document.querySelector('#pictures figcaption').textContent);

// The drawing's name and the words that follow it in its figure, as a
// screen reader gets them from the accessibility tree.
async function pictureAlternative(page) {
  const nodes = await accessibilityNodes(page);
  const byId = new Map(nodes.map((node) => [node.nodeId, node]));
  const image = nodes.find((node) => !node.ignored && node.role && node.role.value === 'image');
  assert.ok(image, 'the picture is in the accessibility tree');
  const texts = (node) =>
    node.role && node.role.value === 'StaticText'
      ? [node.name.value]
      : (node.childIds || []).flatMap((id) => texts(byId.get(id)));
  const siblings = byId.get(image.parentId).childIds;
  const after = siblings.slice(siblings.indexOf(image.nodeId) + 1).flatMap((id) => texts(byId.get(id)));
  return { name: image.name.value, description: after.join('') };
}

// Where on the screen a value of the drawn axis lies, from two of its ticks.
async function screenOf(page, axis, value) {
  const ticks = await page.$$eval(
    `#pictures .tick[data-axis="${axis}"]`,
    (lines, which) =>
      lines.map((line) => {
        const box = line.getBoundingClientRect();
        return {
          value: Number(line.dataset.value),
          at: which === 'x' ? box.x + box.width / 2 : box.y + box.height / 2,
        };
      }),
    axis,
  );
  assert.ok(ticks.length >= 2, `the ${axis} axis has ticks`);
  const [a, b] = [ticks[0], ticks[ticks.length - 1]];
  return a.at + ((value - a.value) * (b.at - a.at)) / (b.value - a.value);
}

async function centreOf(page, selector) {
  return page.$eval(selector, (node) => {
    const box = node.getBoundingClientRect();
    return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
  });
}

async function expectDrawnAt(page, selector, x, y) {
  const centre = await centreOf(page, selector);
  assert.ok(Math.abs(centre.x - (await screenOf(page, 'x', x))) < 1.5, `${selector} at x = ${x}`);
  assert.ok(Math.abs(centre.y - (await screenOf(page, 'y', y))) < 1.5, `${selector} at y = ${y}`);
}

const checks = [];
function check(name, body) {
  checks.push({ name, body });
}

const targetMiss = '3\n2\n90\n45\n100\ny\n';

check('a Target Practice miss: the printed target, the landing the miss distance implies', async (page) => {
  await play(page, targetMiss);
  const text = await output(page);
  assert.equal(text, native(targetMiss));
  const [, x, y] = text.match(/The target is located at \((\d+), (\d+)\)\./);
  const [, distance] = text.match(/missed the target by a distance of (\S+) feet\./);
  const said = await words(page);
  assert.match(said, new RegExp(`target at \\(${x}, ${y}\\), hit radius 25 ft`));
  const [, landingX, landingY] = said.match(/shot 1 landed at \((\S+), (\S+)\), /);
  assert.ok(said.includes(`shot 1 landed at (${landingX}, ${landingY}), ${distance} ft from it, a miss`), said);
  const implied = Math.hypot(Number(landingX) - Number(x), Number(landingY) - Number(y));
  assert.ok(Math.abs(implied - Number(distance)) < 0.05, `${implied} against ${distance}`);
  assert.deepEqual(await pictureAlternative(page), { name: 'Target Practice field', description: said });
  await expectDrawnAt(page, '#picture-target .centre', Number(x), Number(y));
  await expectDrawnAt(page, '#pictures .landing.miss', Number(landingX), Number(landingY));
  // The cannon's foot, where the program says it stands.
  const foot = await page.$eval('#pictures .cannon', (node) => node.getBoundingClientRect().toJSON());
  assert.ok(Math.abs(foot.x + foot.width / 2 - (await screenOf(page, 'x', 2500))) < 1.5, 'cannon x');
  assert.ok(Math.abs(foot.y + foot.height - (await screenOf(page, 'y', 0))) < 1.5, 'cannon y');
});

check('a reload resumes the picture with the session; a new session clears it', async (page) => {
  await play(page, targetMiss);
  const said = await words(page);
  await page.reload();
  await settle(page, { drawn: false });
  await page.waitForFunction((text) => document.querySelector('#pictures figcaption').textContent === text, said);
  await page.click('#restart');
  await settle(page, { drawn: false });
  await page.waitForFunction(() => document.getElementById('pictures').hidden);
});

// The pictures come after the program: what a resumed game reported before
// they came is drawn once they do. (No service worker, which would answer
// for pictures.js from its cache.)
check('pictures that come after the replay draw what it reported', async (first) => {
  const context = await first.context().browser().newContext({ serviceWorkers: 'block' });
  const page = await context.newPage();
  await page.goto(first.url());
  await settle(page, { drawn: false });
  await play(page, targetMiss);
  const said = await words(page);
  const release = await holdBack(page, '**/pictures.js');
  await page.reload();
  await settle(page, { drawn: false });
  assert.equal(await page.$('#pictures figcaption'), null);
  release();
  await page.waitForFunction((text) => {
    const caption = document.querySelector('#pictures figcaption');
    return caption && caption.textContent === text;
  }, said);
  await context.close();
});

check('without the pictures (their file gone) the game plays on, and keeps nothing for them', async (first) => {
  const context = await first.context().browser().newContext({ serviceWorkers: 'block' });
  const page = await context.newPage();
  await page.route('**/pictures.js', (route) => route.abort());
  await page.goto(first.url());
  await settle(page, { drawn: false });
  await play(page, targetMiss);
  assert.equal(await output(page), native(targetMiss));
  assert.equal(await page.$eval('#pictures', (pictures) => pictures.hidden), true);
  await context.close();
});

check('a hit, then a new target starts a new field', async (page) => {
  await play(page, '3\n1\n');
  const [, x, y] = (await output(page)).match(/The target is located at \((\d+), (\d+)\)\./);
  const input = shoot(x, y);
  await play(page, input);
  assert.match(await words(page), /shot 1 landed at \(\S+, \S+\), \S+ ft from it, a hit\.$/);
  assert.equal(await page.$$eval('#pictures .landing.hit', (marks) => marks.length), 1);
  await play(page, '3\n');
  const text = await output(page);
  assert.equal(text, native(`3\n1\n${input}3\n`));
  const [, newX, newY] = text.match(/.*The target is located at \((\d+), (\d+)\)\./s);
  assert.match(await words(page), new RegExp(`target at \\(${newX}, ${newY}\\), hit radius 5 ft; no shot yet\\.$`));
  assert.equal(await page.$$eval('#pictures .landing', (marks) => marks.length), 0);
});

check('Skyquell: only the alien positions the dialogue printed', async (page) => {
  // A flash at the starting aim, a radar turn, a marshmallow short of it.
  const input = '4\n1\n1\n1\n100\n2\n1\n2\n80\n';
  await play(page, input);
  const text = await output(page);
  assert.equal(text, native(input));
  const printed = [...text.matchAll(/(?:located|sighted) at \((\d+), (\d+)\)/g)].map((m) => `${m[1]} ${m[2]}`);
  const drawn = await page.$$eval('#pictures .alien', (marks) => marks.map((m) => `${m.dataset.x} ${m.dataset.y}`));
  assert.deepEqual(drawn, printed);
  const said = await words(page);
  assert.ok(said.includes(`alien arrived at (${printed[0].replace(' ', ', ')})`), said);
  assert.match(said, /reveal line at y = 2000/);
  const revealed = /sighted/.test(text);
  assert.match(
    said,
    revealed
      ? /turn 1: flash grenade burst at .*the alien revealed/
      : /turn 1: flash grenade burst at \(\S+, \S+\), lighting 500 ft, nothing revealed/,
  );
  assert.match(said, /turn 3: marshmallow landed at \(\S+, \S+\), (a miss|the alien fed)\.$/);
  const [alienX, alienY] = printed[0].split(' ').map(Number);
  await expectDrawnAt(page, '#pictures .alien', alienX, alienY);
  await expectDrawnAt(page, '#pictures .reveal-line', 2500, 2000);
});

check('Skyquell: the radar bearing as the dialogue prints it, drawn from the cannon', async (page) => {
  const input = '4\n1\n2\n';
  await play(page, input);
  const text = await output(page);
  assert.equal(text, native(input));
  const [, angle] = text.match(/The alien is at (\S+)degrees\./);
  assert.match(
    await words(page),
    new RegExp(`turn 1: radar bearing ${angle.replace('.', '\\.')} degrees from the cannon\\.$`),
  );
  assert.equal(await page.$eval('#pictures .bearing', (line) => line.dataset.angle), angle);
});

check('Gloamstalk: the creature where the dialogue puts it, each shot or throw where it landed', async (page) => {
  await play(page, '5\n6\n');
  const met = (await output(page)).match(/It is a (WEREWOLF|ZOMBIE|GHOST|VAMPIRE)!/)[1].toLowerCase();
  const weapon = { werewolf: 2, zombie: 2, ghost: 1, vampire: 3 }[met];
  const input = `5\n6\n${weapon}\n0\n45\n30\n`;
  await play(page, `${weapon}\n0\n45\n30\n`);
  const text = await output(page);
  assert.equal(text, native(input));
  const [, x, y] = text.match(/is located at \((\d+), (\d+)\)\./);
  const [, height] = text.match(/about (\d+) feet tall\./);
  const [, distance] = text.match(/missed the \S+? by a distance of (\S+) feet/);
  const said = await words(page);
  assert.ok(said.includes(`you at (0, 5), the ${met} at (${x}, ${y}), ${height} ft tall`), said);
  const strike = weapon === 2 ? 'shot' : 'throw';
  const [, landingX, landingY] = said.match(new RegExp(`${strike} 1 landed at \\((\\S+), (\\S+)\\), `));
  assert.ok(said.endsWith(`${strike} 1 landed at (${landingX}, ${landingY}), ${distance} ft from it, a miss.`), said);
  const implied = Math.hypot(Number(landingX) - Number(x), Number(landingY) - Number(y));
  assert.ok(Math.abs(implied - Number(distance)) < 0.05, `${implied} against ${distance}`);
  assert.deepEqual(await pictureAlternative(page), { name: 'Gloamstalk fight', description: said });
  await expectDrawnAt(page, '#pictures .creature', Number(x), Number(y));
  await expectDrawnAt(page, '#pictures .landing.miss', Number(landingX), Number(landingY));
});

check('an Artillery Table ends in a labelled picture of its curve, of few points', async (page) => {
  const input = '2\n10\n100\n20000\n1\n0.01\n';
  await play(page, input);
  const text = await output(page);
  assert.equal(text, native(input));
  const rows = text.match(/^ *-?[\d.]+ {8} *-?[\d.]+$/gm).map((row) => row.trim().split(/ +/));
  assert.equal(rows.length, 20000);
  const said = await words(page);
  assert.deepEqual(await pictureAlternative(page), { name: 'Artillery Table curve', description: said });
  const [first, last] = [rows[0], rows[rows.length - 1]];
  assert.ok(
    said.startsWith(
      'Artillery Table curve: range in feet against angle in degrees, 20000 rows, ' +
        `drawn through ${await page.$eval('#pictures .curve', (line) => line.points.numberOfItems)} of them; ` +
        `first row angle ${first[0]} degrees, range ${first[1]} ft; last row angle ${last[0]} degrees, range ${last[1]} ft; `,
    ),
    said,
  );
  const points = await page.$eval('#pictures .curve', (line) => line.points.numberOfItems);
  assert.ok(points > 100 && points <= 1024, `${points} points`);
});

check('shots past the picture and past any number are told, and drawn as far as they show', async (page) => {
  const input = '3\n1\n45\n45\n1e200\ny\n30\n45\n100000\ny\n';
  await play(page, input);
  const text = await output(page);
  assert.equal(text, native(input));
  const distances = [...text.matchAll(/distance of (\S+) feet/g)].map((m) => m[1]);
  assert.equal(distances[0], 'inf');
  const said = await words(page);
  assert.ok(
    said.includes(
      'shot 1 landed at (inf, inf), inf ft from it, a miss; shot 2 landed at ' +
        `(5.79052e+08, 3.34314e+08), ${distances[1]} ft from it, a miss`,
    ),
    said,
  );
  assert.equal(await page.$$eval('#pictures .flight', (lines) => lines.length), 1);
  assert.equal(await page.$$eval('#pictures .landing', (marks) => marks.length), 0);
});

check('a phone: the picture below the answer, which stays in view; reduced motion stills it', async (page) => {
  await page.setViewportSize({ width: 390, height: 500 });
  await page.emulateMedia({ reducedMotion: 'reduce' });
  await play(page, targetMiss);
  const [box, field] = await page.evaluate(() =>
    ['#pictures svg', '#answer'].map((selector) => document.querySelector(selector).getBoundingClientRect().toJSON()),
  );
  assert.ok(box.x >= 0 && box.x + box.width <= 390, JSON.stringify(box));
  assert.ok(field.top >= 0 && field.bottom <= 500 && box.top >= field.bottom, JSON.stringify({ box, field }));
  assert.equal(await page.$eval('#pictures .latest', (mark) => getComputedStyle(mark).animationName), 'none');
});

async function screenshots(browser, url) {
  fs.mkdirSync(screenshotDir, { recursive: true });
  const sessions = {
    target: `${targetMiss}10 30 150\ny\n`,
    skyquell: '4\n1\n2\n1\n1\n100\n1\n2\n80\n',
    // The seed's first creature is a werewolf: two shots with the gun.
    gloamstalk: '5\n6\n2\n0\n45\n30\n60\n40\n40\n',
    table: '2\n1\n100\n100000\n1\n0.01\n',
  };
  for (const [name, input] of Object.entries(sessions)) {
    for (const [size, viewport] of Object.entries({
      desktop: { width: 1280, height: 800 },
      phone: { width: 390, height: 844 },
    })) {
      const page = await browser.newPage({ viewport });
      await page.goto(`${url}?seed=${seed}`);
      await settle(page, { drawn: false });
      await play(page, input);
      await page.waitForTimeout(500); // the newest mark's fade
      const file = path.join(screenshotDir, `picture-${name}-${size}.png`);
      // A long table makes a page too tall for one picture: show the
      // window with the picture in it.
      const tall = await page.evaluate(() => document.documentElement.scrollHeight > 4000);
      if (tall) {
        await page.$eval('#pictures', (pictures) => pictures.scrollIntoView({ block: 'end' }));
      }
      await page.screenshot({ path: file, fullPage: !tall });
      console.log(`screenshot: ${file}`);
      await page.close();
    }
  }
}

runChecks(async (attempt) => {
  const server = await serve(siteDir);
  const { url } = server;
  const browser = await chromium.launch({
    executablePath: findBrowser(browserPath),
    args: quietFlags,
  });
  try {
    for (const { name, body } of checks) {
      await attempt(name, async () => {
        const page = await browser.newPage({ viewport: { width: 1280, height: 800 } });
        const errors = [];
        page.on('pageerror', (error) => errors.push(error.message));
        page.on('console', (message) => message.type() === 'error' && errors.push(message.text()));
        try {
          await page.goto(`${url}?seed=${seed}`);
          await settle(page, { drawn: false });
          await body(page);
          assert.deepEqual(errors, [], 'the page raised errors');
        } finally {
          await page.close();
        }
      });
    }
    await screenshots(browser, url);
  } finally {
    await browser.close();
    server.close();
  }
});
