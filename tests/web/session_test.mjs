// The page's sessions (web/page/session.js) under node: answers and the end
// of input, take back, the end, keeping and resuming, links and seeds, in
// tabs that share one browser's storage and locks (tabs.mjs).
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { createShelf } from '../../web/keeping/shelf.js';
import { linkOf } from '../../web/keeping/link.js';
import { notices, resumedWords } from '../../web/page/session.js';
import { browser, copied, openTab, reload, settled } from './tabs.mjs';

const lastRun = (world) => world.runs[world.runs.length - 1];
// Every piece the program of the tab's session was given, in order.
const given = (world) => [...lastRun(world).pieces, ...lastRun(world).sent];
const answers = (text) => text.match(/[^\n]*\n/g);

test('Enter sends the line with its end; Ctrl-D sends it as it stands, and on an empty line ends the input', async () => {
  const world = browser();
  const tab = await openTab(world, { address: '?seed=5' });
  await tab.type('12\n');
  tab.field = '34';
  tab.sessions.sendField('end');
  tab.sessions.sendField('end');
  await settled();
  assert.deepEqual(given(world), ['12\n', '34', null]);
  // After the end of input nothing more is sent.
  tab.field = '56';
  tab.sessions.sendField('send');
  assert.deepEqual(tab.current().typed, ['12\n', '34', null]);
});

test('after the end of input nothing more is sent, though the program reads on, nor after a reload', async () => {
  const world = browser();
  world.endless = true;
  const tab = await openTab(world, { address: '?seed=5' });
  await tab.type('1\n\x04');
  await tab.type('2\n');
  tab.field = '3';
  tab.sessions.sendField('end');
  assert.deepEqual(given(world), ['1\n', null]);
  const again = await reload(world, tab);
  await again.type('4\n');
  assert.deepEqual(given(world), ['1\n', null]);
  assert.deepEqual(again.current().typed, ['1\n', null]);
});

test('the page waits for the program: once it has taken every piece sent and asks again', async () => {
  const world = browser();
  const tab = await openTab(world, { address: '?seed=5' });
  const waits = () => Promise.race([tab.sessions.whenWaiting().then(() => true), settled().then(() => false)]);
  assert.equal(await waits(), true, 'it waits');
  tab.sessions.type('1\n2\n');
  await tab.sessions.whenWaiting();
  assert.match(tab.current().dialogue.printed(), /took "2\\n"\n\? $/);
  assert.equal(await waits(), true, 'it waits again');
  // The program has taken the piece and works on: the page waits on.
  let ask = null;
  world.askLater = new Promise((resolve) => {
    ask = resolve;
  });
  await tab.type('3\n');
  const waited = tab.sessions.whenWaiting().then(() => world.order.push('waited'));
  await settled();
  ask();
  await waited;
  assert.deepEqual(world.order, ['asked', 'waited']);
});

test('a session replaced before its program came says nothing of it', async () => {
  const world = browser();
  let fail = null;
  world.gate = new Promise((resolve, reject) => {
    fail = reject;
  });
  const tab = await openTab(world, { address: '?seed=5' });
  world.gate = null;
  tab.sessions.restart();
  await settled();
  fail(new Error('no network'));
  await settled();
  assert.equal(tab.question, '? ');
  assert.ok(!tab.said.some((words) => /could not start/.test(words)), tab.said.join('|'));
  assert.ok(!tab.current().ended);
});

test('a session that has ended says so, and Enter after it reminds once and says it each time', async () => {
  const world = browser();
  const tab = await openTab(world, { address: '?seed=5' });
  await tab.type('1\n\x04');
  assert.ok(tab.current().ended);
  assert.deepEqual(tab.notices(), [`${notices.ended} ${notices.afterEnd}`]);
  assert.equal(tab.question, notices.ended);
  tab.said.length = 0;
  await tab.type('2\n3\n');
  assert.deepEqual(tab.notices(), [`${notices.ended} ${notices.afterEnd}`, notices.afterEnd]);
  assert.deepEqual(tab.said, [notices.afterEnd, notices.afterEnd]);
  assert.deepEqual(tab.current().typed, ['1\n', null]);
});

test('take back plays the game again without the last answer, in the same kept game; with none it says so', async () => {
  const world = browser();
  const tab = await openTab(world, { address: '?seed=5' });
  const runs = world.runs.length;
  tab.sessions.takeBack();
  await settled();
  assert.equal(tab.said[tab.said.length - 1], notices.noTakeBack);
  assert.equal(world.runs.length, runs, 'no session started');
  await tab.type('1\n2\n');
  const { id } = tab.current();
  tab.sessions.takeBack();
  await settled();
  assert.deepEqual(lastRun(world).pieces, ['1\n']);
  assert.equal(tab.current().id, id);
  assert.equal(tab.said[tab.said.length - 1], `${resumedWords['taken back']} ? `.trim() + ' ');
  // Up walks the answers of before the take back.
  tab.sessions.recall(-1);
  assert.equal(tab.field, '2');
  const again = await reload(world, tab);
  assert.deepEqual(again.current().typed, ['1\n']);
});

test('Up and Down walk the answers; Down with none recalled leaves the field as it is', async () => {
  const world = browser();
  const tab = await openTab(world, { address: '?seed=5' });
  await tab.type('1\n\n2\n2\n3\n');
  tab.field = 'dra';
  const sets = tab.fieldSets;
  tab.sessions.recall(1);
  assert.equal(tab.fieldSets, sets, 'Down first: nothing');
  const walked = [];
  for (const step of [-1, -1, -1, -1, 1, 1, 1, 1]) {
    tab.sessions.recall(step);
    walked.push(tab.field);
  }
  assert.deepEqual(walked, ['3', '2', '1', '1', '2', '3', 'dra', 'dra']);
});

test("a reload, or back and forward, resume the tab's game; a new visit offers the newest other game", async () => {
  for (const [navigation, resumes] of [
    ['reload', true],
    ['back_forward', true],
    ['navigate', false],
    ['prerender', false],
  ]) {
    const world = browser();
    const other = await openTab(world, { address: '?seed=8' });
    await other.type('9\n');
    const tab = await openTab(world, { address: '?seed=5' });
    await tab.type('1\n2\n');
    const again = await reload(world, tab, navigation);
    assert.deepEqual(again.current().typed, resumes ? ['1\n', '2\n'] : [], navigation);
    assert.equal(again.current().seed, '5', navigation);
    // The tab's own game is not offered back to it: the other is.
    assert.deepEqual(
      again.offers.map(({ words }) => words),
      resumes ? [] : ['Your last game is kept: the main menu, seed 8, 1 answer.'],
      navigation,
    );
    if (resumes) {
      assert.equal(again.said[0], `${resumedWords.reloaded} ? `.trim() + ' ');
    }
    // At an address of another seed, the tab plays that seed afresh.
    await again.close();
    const elsewhere = await openTab(world, { address: '?seed=6', navigation, tabStorage: tab.tabStorage });
    assert.deepEqual([elsewhere.current().seed, elsewhere.current().typed], ['6', []], navigation);
  }
});

test('no tab loses a game: four tabs, one of them long, and a reload of it resumes it whole', async () => {
  for (const count of [602, 6]) {
    const world = browser();
    const a = await openTab(world, { address: '?seed=42' });
    const script = `3\n1\n${'90\n45\n100\ny\n'.repeat((count - 2) / 4)}`.slice(0, count * 10);
    await a.type(answers(script).slice(0, count).join(''));
    const others = [];
    for (const address of ['', '', '']) {
      const tab = await openTab(world, { address });
      await tab.type('1\n');
      others.push(tab);
    }
    await a.type('90\n');
    const again = await reload(world, a);
    await again.current().held;
    assert.equal(again.current().id, a.current().id, 'the same kept game');
    assert.equal(again.current().typed.length, count + 1, `${count}`);
    assert.deepEqual(again.current().typed, a.current().typed, `${count}`);
    assert.deepEqual(again.notices(), [], `${count}`);
    for (const tab of others) {
      assert.deepEqual((await reload(world, tab)).current().typed, ['1\n'], `${count}`);
    }
  }
});

test('a closed game is offered, resumes as it was, and plays on in the same kept game', async () => {
  const world = browser();
  const first = await openTab(world, { address: '?seed=42' });
  await first.type('3\n1\n10\n');
  await first.close();
  const next = await openTab(world);
  assert.deepEqual(
    next.offers.map(({ words }) => words),
    ['Your last game is kept: Target Practice, seed 42, 3 answers.'],
  );
  next.offers[0].resume();
  await settled();
  assert.equal(next.current().seed, '42');
  assert.deepEqual(lastRun(world).pieces, ['3\n', '1\n', '10\n']);
  assert.equal(next.said[next.said.length - 1], `${resumedWords.kept} ? `.trim() + ' ');
  await next.type('20\n');
  const later = await openTab(world);
  assert.match(later.offers[0].words, /seed 42, 4 answers/);
});

test('what is played is kept with the game as the program starts it, before the next answer', async () => {
  const world = browser();
  const tab = await openTab(world, { address: '?seed=42' });
  await tab.type('3\n');
  await tab.close();
  assert.deepEqual(
    (await openTab(world)).offers.map(({ words }) => words),
    ['Your last game is kept: Target Practice, seed 42, 1 answer.'],
  );
});

test('an answer taken back stays taken back after a reload, down to none, and a game of none is not offered', async () => {
  const world = browser();
  // Each take back is made in the page the last reload opened, so that one
  // page at a time holds the game, as in a tab.
  let tab = await openTab(world, { address: '?seed=42' });
  await tab.type('1\n2\n');
  for (const left of [['1\n'], []]) {
    tab.sessions.takeBack();
    await tab.current().held;
    await settled();
    tab = await reload(world, tab);
    await tab.current().held;
    assert.deepEqual(tab.current().typed, left);
  }
  assert.deepEqual((await openTab(world)).offers, []);
});

test('answers typed just before a new session or a take back are kept', async () => {
  const world = browser();
  const tab = await openTab(world, { address: '?seed=42' });
  tab.sessions.type('1\n2\n');
  tab.sessions.restart();
  await settled();
  await tab.close();
  const next = await openTab(world);
  assert.match(next.offers[0].words, /seed 42, 2 answers/);
  next.sessions.type('7\n8\n');
  next.sessions.takeBack();
  await settled();
  assert.deepEqual((await reload(world, next)).current().typed, ['7\n']);
});

test('a copied tab plays a game of its own from its first answer: two tabs never write into one game', async () => {
  for (const navigation of ['reload', 'back_forward']) {
    const world = browser();
    const a = await openTab(world, { address: '?seed=42' });
    await a.type('3\n1\n10\n');
    const b = await openTab(world, { address: '?seed=42', navigation, tabStorage: copied(a.tabStorage) });
    assert.deepEqual(b.current().typed, ['3\n', '1\n', '10\n'], navigation);
    assert.notEqual(b.current().id, a.current().id, navigation);
    await b.type('20\n');
    await a.type('30\n');
    assert.deepEqual((await reload(world, a)).current().typed, ['3\n', '1\n', '10\n', '30\n'], navigation);
    assert.deepEqual((await reload(world, b)).current().typed, ['3\n', '1\n', '10\n', '20\n'], navigation);
  }
  // The tab it came from reloads while the copy is being made: the game
  // stays with the tab that played it.
  {
    const world = browser();
    world.slowLocks = true;
    const a = await openTab(world, { address: '?seed=42' });
    await a.type('3\n1\n10\n');
    const b = await openTab(world, { address: '?seed=42', navigation: 'reload', tabStorage: copied(a.tabStorage) });
    const again = await reload(world, a, 'reload', 250);
    await again.current().held;
    assert.equal(again.current().id, a.current().id, 'the reloaded tab keeps its game');
    assert.notEqual(b.current().id, a.current().id);
  }
  // A kept game resumed while another tab plays it is a copy too.
  const world = browser();
  const a = await openTab(world, { address: '?seed=42' });
  await a.type('3\n');
  const b = await openTab(world);
  b.offers[0].resume();
  await settled();
  await b.type('4\n');
  await a.type('5\n');
  assert.notEqual(b.current().id, a.current().id);
  assert.deepEqual((await reload(world, a)).current().typed, ['3\n', '5\n']);
  assert.deepEqual((await reload(world, b)).current().typed, ['3\n', '4\n']);
});

test('a link plays its game again; a damaged one, or one without a seed, says so and plays nothing', async () => {
  const world = browser();
  const link = await linkOf('https://example.org/skyquell/', { seed: '9', typed: ['2\n', '45\n'] });
  const tab = await openTab(world, { address: link.slice(link.indexOf('?')) });
  assert.equal(tab.current().seed, '9');
  assert.deepEqual(lastRun(world).pieces, ['2\n', '45\n']);
  assert.equal(tab.said[0], `${resumedWords.linked} ? `.trim() + ' ');
  // A link wins over the tab's own game, and its trouble is not told.
  await tab.type('3\n');
  const head = [...world.local.items.keys()].find((key) => /^skyquell-game-[^/]+$/.test(key));
  world.local.setItem(head, '{');
  await tab.close();
  const linked = await openTab(world, {
    address: link.slice(link.indexOf('?')),
    navigation: 'reload',
    tabStorage: tab.tabStorage,
  });
  assert.deepEqual([linked.current().seed, linked.current().typed, linked.notices()], ['9', ['2\n', '45\n'], []]);
  const fragment = link.slice(link.indexOf('#'));
  for (const address of [`?seed=3#game=AAAA`, fragment, `?seed=${fragment}`]) {
    const bad = await openTab(world, { address });
    assert.ok(bad.notices().includes(notices.badLink), address);
    assert.deepEqual(bad.current().typed, [], address);
  }
});

test('a seed out of range, from the address, a link or a kept game, gives a new seed and is never offered back', async () => {
  const far = '4294967296';
  for (const seed of [far, `000${far}`, '99999999999999999999']) {
    const world = browser();
    const link = await linkOf('https://example.org/skyquell/', { seed: '9', typed: ['2\n'] });
    for (const address of [`?seed=${seed}`, link.replace('?seed=9', `?seed=${seed}`)]) {
      const tab = await openTab(world, { address });
      assert.match(tab.notices()[0], /a seed is a whole number from 0 to 4294967295/, address);
      assert.match(tab.current().seed, /^100\d$/, address);
      assert.deepEqual(lastRun(world).pieces, [], address);
    }
    // Kept with that seed: neither resumed nor offered.
    const tab = await openTab(world, { address: '?seed=7' });
    await tab.type('1\n');
    const head = [...world.local.items.keys()].find((key) => /^skyquell-game-[^/]+$/.test(key));
    world.local.setItem(head, world.local.getItem(head).replace('"seed":"7"', `"seed":"${seed}"`));
    await tab.close();
    const again = await openTab(world, { address: `?seed=${seed}`, navigation: 'reload', tabStorage: tab.tabStorage });
    assert.deepEqual(again.current().typed, []);
    assert.match(again.current().seed, /^100\d$/);
    assert.ok(again.notices().includes(notices.badSaved));
    assert.deepEqual((await openTab(world)).offers, []);
  }
});

test('a kept game with a count its pieces do not hold is neither offered nor read, and goes', async () => {
  const world = browser();
  const tab = await openTab(world, { address: '?seed=6' });
  await tab.type('3\n');
  await tab.close();
  const head = [...world.local.items.keys()].find((key) => /^skyquell-game-[^/]+$/.test(key));
  const stored = world.local.getItem(head);
  world.local.setItem(head, stored.replace('"count":1', `"count":${Number.MAX_SAFE_INTEGER}`));
  const next = await openTab(world);
  assert.deepEqual(next.offers, []);
  await next.type('1\n');
  assert.equal(world.local.getItem(head), null, 'gone at the next save');
  // As the release before kept it, its chunks numbered: offered, and not read.
  world.local.setItem(head, JSON.stringify({ seed: '6', count: Number.MAX_SAFE_INTEGER, title: 't', time: 1e15 }));
  world.local.setItem(`${head}/0`, '["3\\n"]');
  await next.close();
  const last = await openTab(world);
  assert.match(last.offers[0].words, /seed 6, 9007199254740991 answers/);
  last.offers[0].resume();
  await settled();
  assert.deepEqual(last.notices(), [notices.badKept]);
  assert.equal(world.local.getItem(head), null);
  assert.equal(world.local.getItem(`${head}/0`), null);
});

test('a storage that refuses says so once, the game goes on, and the next save that fits keeps it whole', async () => {
  const world = browser();
  const tab = await openTab(world, { address: '?seed=4' });
  await tab.type('1\n');
  world.local.full = true;
  await tab.type('2\n3\n');
  await tab.type('4\n');
  assert.equal(tab.notices().filter((words) => /will not keep the game/.test(words)).length, 1);
  assert.deepEqual(given(world), ['1\n', '2\n', '3\n', '4\n']);
  const kept = () => createShelf(world.local).load(tab.current().id).game.typed;
  assert.deepEqual(kept(), ['1\n'], 'the last good state');
  world.local.full = false;
  await tab.type('5\n');
  assert.deepEqual(kept(), ['1\n', '2\n', '3\n', '4\n', '5\n']);
  assert.deepEqual((await reload(world, tab)).current().typed, ['1\n', '2\n', '3\n', '4\n', '5\n']);
});

test('the sound of each shot is off at first and kept with the game: a reload, a take back and a kept game resumed bring it back', async () => {
  const world = browser();
  const tab = await openTab(world, { address: '?seed=42' });
  assert.equal(tab.sound, false, 'off at first');
  await tab.type('3\n1\n');
  tab.sessions.setSound(true);
  await settled();
  const onPage = (act) => async (played) => {
    act(played.sessions);
    await settled();
    return played;
  };
  const cases = [
    ['a reload', (played) => reload(world, played)],
    ['a take back', onPage((sessions) => sessions.takeBack())],
    ['a new session on the page', onPage((sessions) => sessions.restart())],
  ];
  let played = tab;
  for (const [what, bringBack] of cases) {
    played = await bringBack(played);
    assert.equal(played.sound, true, what);
    assert.equal(played.current().sound, true, what);
  }
  // Kept with the game as it was left: turned off with no answer after
  // it, and on again in another game, each is offered back as it was.
  const world2 = browser();
  const first = await openTab(world2, { address: '?seed=42' });
  await first.type('3\n');
  first.sessions.setSound(true);
  await settled();
  await first.close();
  const second = await openTab(world2, { address: '?seed=43' });
  assert.equal(second.sound, false, 'a new visit starts with it off');
  second.offers[0].resume();
  await settled();
  assert.equal(second.sound, true, 'the kept game resumed with it on');
  second.sessions.setSound(false);
  await settled();
  assert.equal((await reload(world2, second)).sound, false, 'turned off, and kept so');
});

test('the turns of a session picking up again are not heard anew; the turns played on are', async () => {
  const world = browser();
  const tab = await openTab(world, { address: '?seed=42' });
  await tab.type('3\n');
  await tab.type('1\n');
  assert.deepEqual(tab.told, [true, true, true]);
  const cases = [
    ['a reload', (played) => reload(world, played)],
    ['a take back', (played) => played.sessions.takeBack() || played],
  ];
  let played = tab;
  for (const [what, bringBack] of cases) {
    const before = played.told.length;
    const again = await bringBack(played);
    const from = again === played ? before : 0;
    await settled();
    await again.type('2\n');
    assert.deepEqual(again.told.slice(from), [false, true], what);
    played = again;
  }
});
