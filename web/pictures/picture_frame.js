// What every picture is drawn with: SVG nodes, the frame with its axes and
// ticks, notes placed where they cover nothing, the field and the cannon,
// and a shell's landing. Every position and every number in a picture's
// words is the program's own, as the text the dialogue prints for it; the
// pictures only place them on axes.
const svgSpace = 'http://www.w3.org/2000/svg';

// A shot beyond this many field sizes from the field is told in words and
// drawn to the picture's edge.
export const farthestDrawn = 5;
// Farther than this from the cannon, in the picture's units, is out of sight.
const outOfSight = 5000;
// A long run of shots at one target draws its latest ones, and tells fewer.
export const shotsDrawn = 200;
export const shotsTold = 5;

export function make(name, attributes, parent) {
  const node = document.createElementNS(svgSpace, name);
  for (const [key, value] of Object.entries(attributes || {})) {
    node.setAttribute(key, String(value));
  }
  if (parent) {
    parent.appendChild(node);
  }
  return node;
}

export function label(parent, x, y, text, attributes) {
  const node = make('text', { x, y, ...attributes }, parent);
  node.textContent = text;
  return node;
}

export const feet = (text) => Number(text);
export const point = (x, y) => `(${x}, ${y})`;
export const finite = (text) => Number.isFinite(Number(text));
export const capitalised = (text) => text.charAt(0).toUpperCase() + text.slice(1);
// The mark of a picture's newest event.
export const latestOf = (list, i) => (i === list.length - 1 ? 'latest' : '');

// A round step for about `count` ticks over `span`.
export function tickStep(span, count) {
  const rough = span / count;
  const power = 10 ** Math.floor(Math.log10(rough));
  return [1, 2, 5, 10].map((m) => m * power).find((step) => step >= rough);
}

// A tick's value, short enough for the margin: large ones as 2.5e17.
export function tickText(value, step) {
  if (Math.abs(value) >= 1e5 || step >= 1e5) {
    return Number(value.toPrecision(3)).toExponential().replace('e+', 'e');
  }
  const decimals = Math.max(0, -Math.floor(Math.log10(step)));
  return value.toFixed(decimals);
}

// The ticks of an axis from `low` to `high`, about `count` of them.
export function ticksOf(low, high, count) {
  const step = tickStep(high - low, count);
  const ticks = [];
  for (let value = Math.ceil(low / step) * step; value <= high; value += step) {
    ticks.push({ value, text: tickText(value, step) });
  }
  return ticks;
}

// The room a mark or a note takes, kept so that no note is written over
// another or over a mark: a box in the picture's units.
export const overlaps = (a, b) => a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;

export function occupy(at, x, y, size) {
  at.taken.push({ left: x - size, right: x + size, top: y - size, bottom: y + size });
}

// A note's height and width per character at a phone's size of words
// (pictures.css), the largest they are drawn.
const noteHeight = 40;
const noteWidth = 24;

// The places a note may go, in the order they are tried: on the mark's
// right and above, then below, on the left, and farther out.
function notePlaces(x, y, dx, dy) {
  const places = [];
  for (const distance of [1, 2, 3]) {
    for (const [sx, sy] of [
      [1, 1],
      [1, -1],
      [-1, 1],
      [-1, -1],
    ]) {
      places.push({ x: x + sx * dx * distance, y: y + sy * dy * distance, left: sx < 0 });
    }
  }
  return places;
}

const noteBox = (place, width) => ({
  left: place.left ? place.x - width : place.x,
  right: place.left ? place.x : place.x + width,
  top: place.y - noteHeight,
  bottom: place.y + 6,
});

// Where a mark's words go: the first of its places that covers no other
// note or mark and stays in the plot; when none is free, the first on the
// side away from the plot's right edge, between its top and bottom if one
// is. The place is taken.
export function placeNote(at, x, y, text, dx, dy) {
  const width = text.length * noteWidth;
  const places = notePlaces(x, y, dx, dy);
  const withinHeight = (place) => {
    const box = noteBox(place, width);
    return box.top >= at.topEdge && box.bottom <= at.bottomEdge;
  };
  const fits = (place) => {
    const box = noteBox(place, width);
    return (
      box.right <= at.right &&
      box.left >= at.leftEdge &&
      withinHeight(place) &&
      !at.taken.some((taken) => overlaps(taken, box))
    );
  };
  const away = (place) => place.left === x > at.right - 200;
  const place = places.find(fits) || places.find((p) => away(p) && withinHeight(p)) || places.find(away) || places[0];
  at.taken.push(noteBox(place, width));
  return place;
}

export function note(plot, at, x, y, text, dx, dy) {
  const place = placeNote(at, x, y, text, dx, dy);
  label(plot, place.x, place.y, text, { class: 'note', 'text-anchor': place.left ? 'end' : 'start' });
}

const plotWidth = 1000;
const margin = { left: 200, right: 70, top: 30, bottom: 110 };

// The mapping of a view of [xLow, xHigh] × [yLow, yHigh], in the data's
// own units with y upwards, onto the picture, with room for the axes below
// and on the left.
export function layoutOf(bounds) {
  const width = plotWidth;
  const height = Math.round(width * bounds.aspect);
  const xScale = width / (bounds.xHigh - bounds.xLow);
  const yScale = height / (bounds.yHigh - bounds.yLow);
  return {
    width,
    height,
    viewBox: `0 0 ${width + margin.left + margin.right} ${height + margin.top + margin.bottom}`,
    x: (x) => margin.left + (feet(x) - bounds.xLow) * xScale,
    y: (y) => margin.top + (bounds.yHigh - feet(y)) * yScale,
    length: (size) => feet(size) * xScale,
    right: margin.left + width,
    leftEdge: margin.left,
    topEdge: margin.top,
    bottomEdge: margin.top + height,
    taken: [],
  };
}

function drawTicks(axes, at, bounds) {
  const bottom = margin.top + at.height;
  for (const { value, text } of ticksOf(bounds.xLow, bounds.xHigh, 6)) {
    const x = at.x(value);
    const tick = { class: 'tick', 'data-axis': 'x', 'data-value': value, x1: x, x2: x, y1: bottom, y2: bottom + 12 };
    make('line', tick, axes);
    label(axes, x, bottom + 48, text, { 'text-anchor': 'middle' });
  }
  for (const { value, text } of ticksOf(bounds.yLow, bounds.yHigh, 6 * bounds.aspect)) {
    const y = at.y(value);
    const tick = { class: 'tick', 'data-axis': 'y', 'data-value': value, x1: margin.left - 12, x2: margin.left };
    make('line', { ...tick, y1: y, y2: y }, axes);
    label(axes, margin.left - 18, y + 11, text, { 'text-anchor': 'end' });
  }
}

function drawAxisNames(axes, at, names) {
  const middle = margin.top + at.height / 2;
  label(axes, margin.left + at.width / 2, margin.top + at.height + 95, names.x, {
    'text-anchor': 'middle',
    class: 'axis-name',
  });
  label(axes, 36, middle, names.y, {
    'text-anchor': 'middle',
    class: 'axis-name',
    transform: `rotate(-90 36 ${middle})`,
  });
}

// The picture's frame in `svg`, its axes named by `names`. Returns the
// group to draw in, which nothing leaves, and the mapping onto the view.
export function frame(svg, bounds, names) {
  const at = layoutOf(bounds);
  svg.setAttribute('viewBox', at.viewBox);
  const room = { x: margin.left, y: margin.top, width: at.width, height: at.height };
  const clipId = `clip-${Math.random().toString(36).slice(2)}`;
  const clip = make('clipPath', { id: clipId }, make('defs', {}, svg));
  make('rect', room, clip);
  const axes = make('g', { class: 'axes' }, svg);
  make('rect', { class: 'plot', ...room }, axes);
  drawTicks(axes, at, bounds);
  drawAxisNames(axes, at, names);
  const plot = make('g', { 'clip-path': `url(#${clipId})` }, svg);
  return { plot, at };
}

// The field and every point drawn on it, square, and no farther out than
// farthestDrawn field sizes from it.
export function fieldBounds(size, points) {
  let low = 0;
  let high = size;
  for (const { x, y } of points) {
    for (const value of [feet(x), feet(y)]) {
      if (Number.isFinite(value)) {
        low = Math.min(low, Math.max(value, -farthestDrawn * size));
        high = Math.max(high, Math.min(value, (farthestDrawn + 1) * size));
      }
    }
  }
  const pad = (high - low) * 0.03;
  return { xLow: low - pad, xHigh: high + pad, yLow: low - pad, yHigh: high + pad, aspect: 1 };
}

export function drawField(plot, at, field) {
  const size = feet(field.size);
  make('rect', { class: 'field', x: at.x(0), y: at.y(size), width: at.length(size), height: at.length(size) }, plot);
}

export function drawCannon(plot, at, cannon) {
  const x = at.x(cannon.x);
  const y = at.y(cannon.y);
  make('path', { class: 'cannon', d: `M ${x - 20} ${y} L ${x} ${y - 32} L ${x + 20} ${y} Z` }, plot);
  occupy(at, x, y - 16, 20);
  label(plot, x, y - 42, 'cannon', { 'text-anchor': 'middle', class: 'note' });
  at.taken.push({ left: x - 3 * noteWidth, right: x + 3 * noteWidth, top: y - 42 - noteHeight, bottom: y - 36 });
}

// The line of a shell's flight from `from` to where it landed, in the
// picture's units; cut short where it leaves sight, and then `beyond`.
export function flightOf(at, from, landing) {
  const [fromX, fromY] = [at.x(from.x), at.y(from.y)];
  const [x, y] = [at.x(landing.x), at.y(landing.y)];
  const far = Math.max(Math.abs(x - fromX), Math.abs(y - fromY)) / outOfSight;
  const [toX, toY] = far > 1 ? [fromX + (x - fromX) / far, fromY + (y - fromY) / far] : [x, y];
  return { x1: fromX, y1: fromY, x2: toX, y2: toY, beyond: far > 1 };
}

// A mark that stays visible however small its true size: a cross for a
// miss, a ring with a dot for a hit. A shell that flew out of sight is a
// line towards it, cut short where the picture ends; one that flew to no
// number at all (inf) is told in words only.
export function drawLanding(plot, at, from, landing, hit, number, className) {
  if (!finite(landing.x) || !finite(landing.y)) {
    return;
  }
  const { beyond, ...flight } = flightOf(at, from, landing);
  make('line', { class: `flight ${className}`, ...flight }, plot);
  if (beyond) {
    return;
  }
  const [x, y] = [flight.x2, flight.y2];
  const mark = make(
    'g',
    { class: `landing ${className} ${hit ? 'hit' : 'miss'}`, 'data-x': landing.x, 'data-y': landing.y },
    plot,
  );
  occupy(at, x, y, 16);
  if (hit) {
    make('circle', { cx: x, cy: y, r: 16 }, mark);
    make('circle', { cx: x, cy: y, r: 6, class: 'dot' }, mark);
  } else {
    make(
      'path',
      { d: `M ${x - 13} ${y - 13} L ${x + 13} ${y + 13} M ${x - 13} ${y + 13} L ${x + 13} ${y - 13}` },
      mark,
    );
  }
  if (number !== null) {
    note(plot, at, x, y, String(number), 18, -18);
  }
}
