// Target Practice's field: the cannon, the target with its hit radius, and
// where each shot landed; in words, the field and its last shots, and for
// a screen reader each shot's landing and which way it fell from the target.
import {
  drawCannon,
  drawField,
  drawLanding,
  feet,
  fieldBounds,
  finite,
  frame,
  latestOf,
  make,
  note,
  occupy,
  point,
  shotsDrawn,
  shotsTold,
} from './picture_frame.js';

export function describeShot(shot) {
  const outcome = shot.hit ? 'a hit' : 'a miss';
  return `shot ${shot.number} landed at ${point(shot.x, shot.y)}, ${shot.distance} ft from it, ${outcome}`;
}

// Where a shot landed from the target, as a player aims: its compass
// point (+y being north) and the heading in whole degrees (0 towards +x,
// 90 towards +y).
export function direction(from, to) {
  const degrees = (Math.atan2(feet(to.y) - feet(from.y), feet(to.x) - feet(from.x)) * 180) / Math.PI;
  const turned = (degrees + 360) % 360;
  const compass = ['east', 'north-east', 'north', 'north-west', 'west', 'south-west', 'south', 'south-east'];
  return `${compass[Math.round(turned / 45) % 8]} of the target (at heading ${Math.round(turned) % 360} degrees from it)`;
}

export function shotNews(target, shot) {
  const landed = `Shot ${shot.number} landed at ${point(shot.x, shot.y)}, ${shot.distance} ft`;
  if (shot.hit || !finite(shot.x) || !finite(shot.y) || Number(shot.distance) === 0) {
    return `${landed} from the target: ${shot.hit ? 'a hit' : 'a miss'}.`;
  }
  return `${landed} ${direction(target, shot)}: a miss.`;
}

export function describeTarget(field) {
  const { cannon } = field;
  const parts = [
    `Target Practice field, seen from above, axes in feet: cannon at ${point(cannon.x, cannon.y)}, ` +
      `target at ${point(field.target.x, field.target.y)}, hit radius ${field.target.hitRadius} ft`,
  ];
  const shots = field.shots;
  if (shots.length === 0) {
    return `${parts[0]}; no shot yet.`;
  }
  const told = shots.slice(-shotsTold);
  if (told.length < shots.length) {
    parts.push(`${shots.length} shots, the last ${told.length} of them`);
  }
  return `${parts.concat(told.map(describeShot)).join('; ')}.`;
}

function drawTargetMark(plot, at, target) {
  const x = at.x(target.x);
  const y = at.y(target.y);
  const mark = make('g', { class: 'target', id: 'picture-target', 'data-x': target.x, 'data-y': target.y }, plot);
  make('circle', { class: 'radius', cx: x, cy: y, r: Math.max(at.length(target.hitRadius), 1) }, mark);
  make('circle', { class: 'centre', cx: x, cy: y, r: 9 }, mark);
  make('path', { class: 'centre', d: `M ${x - 24} ${y} H ${x + 24} M ${x} ${y - 24} V ${y + 24}` }, mark);
  occupy(at, x, y, 24);
  note(plot, at, x, y, 'target', 20, 44);
}

export function drawTarget(svg, field) {
  const { cannon } = field;
  const shots = field.shots.slice(-shotsDrawn);
  const { plot, at } = frame(svg, fieldBounds(feet(field.size), [field.target, cannon, ...shots]), {
    x: 'x (ft)',
    y: 'y (ft)',
  });
  drawField(plot, at, field);
  drawCannon(plot, at, cannon);
  drawTargetMark(plot, at, field.target);
  shots.forEach((shot, i) => drawLanding(plot, at, cannon, shot, shot.hit, shot.number, latestOf(shots, i)));
}

// The reports it takes: a target starts a field, on the field the program
// last reported; a shot lands on the field shown.
export const targetPicture = {
  kind: 'target',
  title: 'Target Practice field',
  draw: drawTarget,
  describe: describeTarget,
  take: {
    target: (report, { field }) => (field ? { data: { ...field, target: report, shots: [] } } : null),
    shot(report, { shown }) {
      if (!shown) {
        return null;
      }
      const shot = { ...report, number: shown.shots.length + 1 };
      shown.shots.push(shot);
      return { data: shown, news: shotNews(shown.target, shot) };
    },
  },
};
