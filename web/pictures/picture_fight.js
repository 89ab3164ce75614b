// Gloamstalk's fight: where you stand, the creature and its height, and
// where each shot or throw landed; in words, the fight and its last
// strikes, and for a screen reader each strike, a kill or a miss.
import {
  capitalised,
  drawLanding,
  feet,
  fieldBounds,
  frame,
  latestOf,
  make,
  note,
  occupy,
  point,
  shotsDrawn,
  shotsTold,
} from './picture_frame.js';

const strikeName = (fight) => (fight.creature.weapon === 'gun' ? 'shot' : 'throw');

export function describeStrike(fight, strike) {
  return (
    `${strikeName(fight)} ${strike.number} landed at ${point(strike.x, strike.y)}, ` +
    `${strike.distance} ft from it, ${strike.killed ? 'a kill' : 'a miss'}`
  );
}

export function describeFight(fight) {
  const { creature, player } = fight;
  const told = fight.strikes.slice(-shotsTold);
  const parts = [
    `Gloamstalk fight, seen from above, axes in feet: you at ${point(player.x, player.y)}, ` +
      `the ${creature.name} at ${point(creature.x, creature.y)}, ${creature.height} ft tall`,
  ];
  if (told.length < fight.strikes.length) {
    parts.push(`${fight.strikes.length} ${strikeName(fight)}s, the last ${told.length} of them`);
  }
  if (told.length === 0) {
    parts.push(`no ${strikeName(fight)} yet`);
  }
  return `${parts.concat(told.map((strike) => describeStrike(fight, strike))).join('; ')}.`;
}

export const strikeNews = (fight, strike) => `${capitalised(describeStrike(fight, strike))}.`;

// The fight is drawn on a square around both of you, at least 10 ft out.
export function fightBounds(fight, strikes) {
  const { creature, player } = fight;
  const reach = Math.max(10, ...[player, creature].flatMap((p) => [Math.abs(feet(p.x)), Math.abs(feet(p.y))]));
  return fieldBounds(reach * 1.1, [player, creature, ...strikes]);
}

function drawPlayer(plot, at, player) {
  const [x, y] = [at.x(player.x), at.y(player.y)];
  const you = make('g', { class: 'player', 'data-x': player.x, 'data-y': player.y }, plot);
  make('circle', { cx: x, cy: y, r: 12 }, you);
  occupy(at, x, y, 16);
  note(plot, at, x, y, 'you', 20, 30);
}

function drawCreature(plot, at, creature) {
  const [x, y] = [at.x(creature.x), at.y(creature.y)];
  const mark = make('g', { class: 'creature', 'data-x': creature.x, 'data-y': creature.y }, plot);
  make('path', { d: `M ${x} ${y - 16} L ${x + 18} ${y + 16} L ${x - 18} ${y + 16} Z` }, mark);
  occupy(at, x, y, 20);
  note(plot, at, x, y, creature.name, 20, 40);
}

export function drawFight(svg, fight) {
  const strikes = fight.strikes.slice(-shotsDrawn);
  const { plot, at } = frame(svg, fightBounds(fight, strikes), { x: 'x (ft)', y: 'y (ft)' });
  drawPlayer(plot, at, fight.player);
  drawCreature(plot, at, fight.creature);
  strikes.forEach((strike, i) =>
    drawLanding(plot, at, fight.player, strike, strike.killed, strike.number, latestOf(strikes, i)),
  );
}

// A creature starts a fight; a strike lands in the fight shown.
export const fightPicture = {
  kind: 'creature',
  title: 'Gloamstalk fight',
  draw: drawFight,
  describe: describeFight,
  take: {
    creature: (report) => ({
      data: { creature: report, player: { x: report.playerX, y: report.playerY }, strikes: [] },
    }),
    strike(report, { shown }) {
      if (!shown) {
        return null;
      }
      const strike = { ...report, number: shown.strikes.length + 1 };
      shown.strikes.push(strike);
      return { data: shown, news: strikeNews(shown, strike) };
    },
  },
};
