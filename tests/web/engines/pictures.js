// The pictures beside the dialogue, in each engine: the words name what the
// dialogue printed, and the marks sit where the printed coordinates put
// them on the drawn axes.
'use strict';
const assert = require('assert/strict');
const { settle, output } = require('./driver');

const checks = [];
const check = (name, body, needs) => checks.push({ name, body, needs });

// Lines typed through the page's own entry point, waiting for the picture.
async function play(page, input) {
  for (const line of input.split(/(?<=\n)/)) {
    await page.evaluate((text) => window.skyquell.type(text), line);
    await settle(page, { drawn: false });
  }
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => resolve(true))));
}

const words = (page) => page.evaluate(() => document.querySelector('#pictures figcaption').textContent);

// Where on the screen a value of the drawn axis lies, from its outer ticks;
// and the centre of the mark that `selector` finds.
const placed = (page, axis, value, selector) =>
  page.evaluate(
    (axis, value, selector) => {
      const ticks = [...document.querySelectorAll(`#pictures .tick[data-axis="${axis}"]`)].map((line) => {
        const box = line.getBoundingClientRect();
        return { value: Number(line.dataset.value), at: axis === 'x' ? box.x + box.width / 2 : box.y + box.height / 2 };
      });
      const [a, b] = [ticks[0], ticks[ticks.length - 1]];
      const box = document.querySelector(selector).getBoundingClientRect();
      return {
        axis: a.at + ((value - a.value) * (b.at - a.at)) / (b.value - a.value),
        mark: axis === 'x' ? box.x + box.width / 2 : box.y + box.height / 2,
      };
    },
    axis,
    value,
    selector,
  );

async function expectDrawnAt(page, selector, x, y) {
  for (const [axis, value] of [
    ['x', x],
    ['y', y],
  ]) {
    const { axis: at, mark } = await placed(page, axis, value, selector);
    assert.ok(
      Math.abs(mark - at) < 1.5,
      `${selector} at ${axis} = ${value}: drawn at ${mark}, the axis puts it at ${at}`,
    );
  }
}

check('a Target Practice miss: the printed target, the landing the miss distance implies', async ({ open, so }) => {
  const page = await open('?seed=2026');
  const input = '3\n2\n90\n45\n100\ny\n';
  await play(page, input);
  const text = await output(page);
  assert.equal(text, so.far(input, ['--seed', '2026']));
  const [, x, y] = text.match(/The target is located at \((\d+), (\d+)\)\./);
  const [, distance] = text.match(/missed the target by a distance of (\S+) feet\./);
  const said = await words(page);
  assert.match(said, new RegExp(`target at \\(${x}, ${y}\\), hit radius 25 ft`));
  const [, landingX, landingY] = said.match(/shot 1 landed at \((\S+), (\S+)\), /);
  assert.ok(said.includes(`shot 1 landed at (${landingX}, ${landingY}), ${distance} ft from it, a miss`), said);
  await expectDrawnAt(page, '#picture-target .centre', Number(x), Number(y));
  await expectDrawnAt(page, '#pictures .landing.miss', Number(landingX), Number(landingY));
});

check('an Artillery Table ends in a labelled picture of its curve', async ({ open, so }) => {
  const page = await open();
  const input = '2\n45\n100\n40\n2\n5\n';
  await play(page, input);
  assert.equal(await output(page), so.far(input));
  const picture = await page.evaluate(() => ({
    kind: document.querySelector('#pictures svg').dataset.picture,
    shown: !document.getElementById('pictures').hidden,
  }));
  assert.deepEqual(picture, { kind: 'table', shown: true });
  assert.match(await words(page), /40 rows/);
});

module.exports = { checks, play };
