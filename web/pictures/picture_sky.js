// Skyquell's field: the cannon, the reveal line, where the alien was seen
// and the path it took, each flash grenade's light, each marshmallow's
// landing and the radar's bearings; in words, the field and every event on
// it, and for a screen reader each event as it comes.
import {
  capitalised,
  drawCannon,
  drawField,
  drawLanding,
  farthestDrawn,
  feet,
  fieldBounds,
  frame,
  label,
  latestOf,
  make,
  note,
  occupy,
  point,
} from './picture_frame.js';

export function describeEvent(event) {
  const when = event.turn === 0 ? 'on arrival' : `turn ${event.turn}`;
  switch (event.what) {
    case 'alien':
      return event.turn === 0
        ? `alien arrived at ${point(event.x, event.y)}`
        : `${when}: alien seen at ${point(event.x, event.y)}`;
    case 'radar':
      return `${when}: radar bearing ${event.angle} degrees from the cannon`;
    case 'flash':
      return (
        `${when}: flash grenade burst at ${point(event.x, event.y)}, lighting ${event.radius} ft, ` +
        (event.revealed ? 'the alien revealed' : 'nothing revealed')
      );
    default:
      return `${when}: marshmallow landed at ${point(event.x, event.y)}, ${event.fed ? 'the alien fed' : 'a miss'}`;
  }
}

export function describeAlien(field) {
  const { cannon } = field;
  return (
    `Skyquell field, seen from above, axes in feet: cannon at ${point(cannon.x, cannon.y)}, ` +
    `reveal line at y = ${field.revealLine}; ` +
    `${field.events.map(describeEvent).join('; ')}.`
  );
}

const eventsOf = (field, what) => field.events.filter((event) => event.what === what);

function drawRevealLine(plot, at, field) {
  const size = feet(field.size);
  const line = at.y(field.revealLine);
  const [x1, x2] = [at.x(-farthestDrawn * size), at.x((farthestDrawn + 1) * size)];
  make('line', { class: 'reveal-line', x1, x2, y1: line, y2: line }, plot);
  label(plot, at.x(size) - 10, line - 14, `reveal line, y = ${field.revealLine}`, {
    'text-anchor': 'end',
    class: 'note',
  });
}

// A bearing is a line from the cannon along it, past the field's edge.
function drawBearings(plot, at, field) {
  const { cannon } = field;
  const reach = 2 * feet(field.size);
  for (const radar of eventsOf(field, 'radar')) {
    const angle = (feet(radar.angle) * Math.PI) / 180;
    make(
      'line',
      {
        class: 'bearing',
        'data-angle': radar.angle,
        x1: at.x(cannon.x),
        y1: at.y(cannon.y),
        x2: at.x(feet(cannon.x) + reach * Math.cos(angle)),
        y2: at.y(feet(cannon.y) + reach * Math.sin(angle)),
      },
      plot,
    );
  }
}

function drawFlashes(plot, at, field) {
  for (const flash of eventsOf(field, 'flash')) {
    const light = { cx: at.x(flash.x), cy: at.y(flash.y), r: at.length(flash.radius) };
    make('circle', { class: `flash ${flash.revealed ? 'revealed' : 'dark'}`, ...light }, plot);
  }
}

function drawShells(plot, at, field) {
  field.events.forEach((event, i) => {
    if (event.what === 'flash') {
      drawLanding(plot, at, field.cannon, event, false, null, 'flash-shell');
    } else if (event.what === 'marshmallow') {
      drawLanding(plot, at, field.cannon, event, event.fed, null, latestOf(field.events, i));
    }
  });
}

function drawAlienPath(plot, at, seen) {
  if (seen.length > 1) {
    make('polyline', { class: 'path', points: seen.map((s) => `${at.x(s.x)},${at.y(s.y)}`).join(' ') }, plot);
  }
}

function drawAlienMarks(plot, at, seen) {
  for (const alien of seen) {
    const x = at.x(alien.x);
    const y = at.y(alien.y);
    const mark = make('g', { class: 'alien', 'data-x': alien.x, 'data-y': alien.y }, plot);
    make('path', { d: `M ${x} ${y - 18} L ${x + 18} ${y} L ${x} ${y + 18} L ${x - 18} ${y} Z` }, mark);
    occupy(at, x, y, 18);
    note(plot, at, x, y, alien.turn === 0 ? 'arrived' : `turn ${alien.turn}`, 24, 10);
  }
}

export function drawAlien(svg, field) {
  const { plot, at } = frame(svg, fieldBounds(feet(field.size), [field.cannon, ...field.events]), {
    x: 'x (ft)',
    y: 'y (ft)',
  });
  drawField(plot, at, field);
  drawRevealLine(plot, at, field);
  drawCannon(plot, at, field.cannon);
  drawBearings(plot, at, field);
  drawFlashes(plot, at, field);
  const seen = eventsOf(field, 'alien');
  drawAlienPath(plot, at, seen);
  drawShells(plot, at, field);
  drawAlienMarks(plot, at, seen);
}

// An alien on arrival (turn 0) starts a field, on the field the program
// last reported; every other event goes on the field shown.
function takeEvent(report, { field, shown }) {
  const news = `${capitalised(describeEvent(report))}.`;
  const arrival = report.what === 'alien' && report.turn === 0;
  if (shown && !arrival) {
    shown.events.push(report);
    return { data: shown, news };
  }
  if (report.what === 'alien' && field) {
    return { data: { ...field, events: [report] }, news };
  }
  return null;
}

export const skyPicture = {
  kind: 'alien',
  title: 'Skyquell field',
  draw: drawAlien,
  describe: describeAlien,
  take: { alien: takeEvent, flash: takeEvent, radar: takeEvent, marshmallow: takeEvent },
};
