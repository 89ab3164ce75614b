// The Artillery Table's curve: range against the varied angle or velocity,
// through the rows the program sent (at most a few thousand of a long
// table's); in words, its first and last rows and its lowest and highest
// ranges.
import { feet, finite, frame, make } from './picture_frame.js';
import { hearingControl } from './table_heard.js';

const unitOf = (table) => (table.varied === 'angle' ? 'degrees' : 'mph');

// The rows with a number for both values: the curve goes through these.
export const drawnRows = (table) => table.curve.filter(([varied, range]) => finite(varied) && finite(range));

// Every drawn row in view, with zero range, and a little room above and
// below; a curve of one value still has a width and a height.
export function tableBounds(points) {
  const values = (i) => points.map((p) => feet(p[i]));
  let [xLow, xHigh] = [Math.min(...values(0)), Math.max(...values(0))];
  const yLow = Math.min(0, ...values(1));
  let yHigh = Math.max(0, ...values(1));
  if (xHigh === xLow) {
    [xLow, xHigh] = [xLow - 1, xHigh + 1];
  }
  if (yHigh === yLow) {
    yHigh = yLow + 1;
  }
  const pad = (yHigh - yLow) * 0.05;
  return { xLow, xHigh, yLow: yLow - pad, yHigh: yHigh + pad, aspect: 0.6 };
}

export function drawTable(svg, table) {
  const points = drawnRows(table);
  if (points.length === 0) {
    return;
  }
  const bounds = tableBounds(points);
  const { plot, at } = frame(svg, bounds, { x: `${table.varied} (${unitOf(table)})`, y: 'range (ft)' });
  if (bounds.yLow < 0) {
    make('line', { class: 'zero', x1: at.x(bounds.xLow), x2: at.x(bounds.xHigh), y1: at.y(0), y2: at.y(0) }, plot);
  }
  make('polyline', { class: 'curve', points: points.map(([v, r]) => `${at.x(v)},${at.y(r)}`).join(' ') }, plot);
  if (points.length === 1) {
    make('circle', { class: 'curve-point', cx: at.x(points[0][0]), cy: at.y(points[0][1]), r: 9 }, plot);
  }
}

export function describeTable(table) {
  const unit = unitOf(table);
  const rows = table.curve;
  if (rows.length === 0) {
    return 'Artillery Table curve: no rows.';
  }
  const count = `${table.rows} row${table.rows === 1 ? '' : 's'}`;
  if (drawnRows(table).length === 0) {
    return `Artillery Table: ${count}, none with a range to draw (${rows[0][1]}).`;
  }
  const lowest = rows.reduce((a, b) => (feet(b[1]) < feet(a[1]) ? b : a));
  const highest = rows.reduce((a, b) => (feet(b[1]) > feet(a[1]) ? b : a));
  const drawn = rows.length < table.rows ? `, drawn through ${rows.length} of them` : '';
  const row = ([varied, range]) => `${table.varied} ${varied} ${unit}, range ${range} ft`;
  return (
    `Artillery Table curve: range in feet against ${table.varied} in ${unit}, ${count}${drawn}; ` +
    `first row ${row(rows[0])}; last row ${row(rows[rows.length - 1])}; ` +
    `lowest range ${lowest[1]} ft at ${lowest[0]} ${unit}; highest range ${highest[1]} ft at ${highest[0]} ${unit}.`
  );
}

// A table's report, at its end, shows its curve.
export const tablePicture = {
  kind: 'table',
  title: 'Artillery Table curve',
  draw: drawTable,
  describe: describeTable,
  controls: (box, table) => {
    if (drawnRows(table).length > 1) {
      hearingControl(box, table);
    }
  },
  take: { table: (report) => ({ data: report }) },
};
