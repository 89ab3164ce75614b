// Pictures beside the dialogue: Target Practice's field, Skyquell's field,
// Gloamstalk's fight and the Artillery Table's curve, drawn in SVG from the
// reports the program sends (Module.onReport, from reports/reports_page.cpp;
// their kinds and fields are those of reports/reports.h). Every
// position and every number in a picture's words is the program's own, as
// the text the dialogue prints for it; the page only places them on axes.
// Each picture says in words what it shows; the dialogue stays the whole
// account.
//
//   const pictures = skyquellPictures.attach(element);
//   pictures.take(report);   // each report, as the program sends it; gives
//                            // the words of what it drew anew, or null
//   pictures.clear();        // a new session
'use strict';

window.skyquellPictures = (function makePictures() {
  const svgSpace = 'http://www.w3.org/2000/svg';
  // A shot beyond this many field sizes from the field is told in words and
  // drawn to the picture's edge.
  const farthestDrawn = 5;
  // Farther than this from the cannon, in the picture's units, is out of sight.
  const outOfSight = 5000;
  // A long run of shots at one target draws its latest ones.
  const shotsDrawn = 200;
  const shotsTold = 5;

  function make(name, attributes, parent) {
    const node = document.createElementNS(svgSpace, name);
    for (const [key, value] of Object.entries(attributes || {})) {
      node.setAttribute(key, String(value));
    }
    if (parent) {
      parent.appendChild(node);
    }
    return node;
  }

  function label(parent, x, y, text, attributes) {
    const node = make('text', { x, y, ...attributes }, parent);
    node.textContent = text;
    return node;
  }

  const feet = (text) => Number(text);
  const point = (x, y) => `(${x}, ${y})`;
  const finite = (text) => Number.isFinite(Number(text));

  // A round step for about `count` ticks over `span`.
  function tickStep(span, count) {
    const rough = span / count;
    const power = 10 ** Math.floor(Math.log10(rough));
    return [1, 2, 5, 10].map((m) => m * power).find((step) => step >= rough);
  }

  // A tick's value, short enough for the margin: large ones as 2.5e17.
  function tickText(value, step) {
    if (Math.abs(value) >= 1e5 || step >= 1e5) {
      return Number(value.toPrecision(3)).toExponential().replace('e+', 'e');
    }
    const decimals = Math.max(0, -Math.floor(Math.log10(step)));
    return value.toFixed(decimals);
  }

  // The room a mark or a note takes, kept so that no note is written over
  // another or over a mark: a box in the picture's units.
  const overlaps = (a, b) => a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;

  function occupy(at, x, y, size) {
    at.taken.push({ left: x - size, right: x + size, top: y - size, bottom: y + size });
  }

  // A note's height and width per character at a phone's size of words
  // (pictures.css), the largest they are drawn.
  const noteHeight = 40;
  const noteWidth = 24;

  // A mark's words beside it: on its right and above, unless that covers
  // another note or mark, or leaves the plot; then the first free place of
  // below, on the left, and farther out. The first place wins when none is free.
  function note(plot, at, x, y, text, dx, dy) {
    const width = text.length * noteWidth;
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
    const boxOf = (place) => ({
      left: place.left ? place.x - width : place.x,
      right: place.left ? place.x : place.x + width,
      top: place.y - noteHeight,
      bottom: place.y + 6,
    });
    const fits = (place) => {
      const box = boxOf(place);
      return box.right <= at.right && box.left >= at.leftEdge && !at.taken.some((taken) => overlaps(taken, box));
    };
    const place = places.find(fits) || places.find((p) => p.left === x > at.right - 200) || places[0];
    at.taken.push(boxOf(place));
    label(plot, place.x, place.y, text, { class: 'note', 'text-anchor': place.left ? 'end' : 'start' });
  }

  // The picture's frame: a view of [xLow, xHigh] × [yLow, yHigh] in the
  // data's own units, y upwards, with room for the axes below and left.
  // Returns the group to draw in and the mapping onto the view.
  function frame(svg, bounds, names) {
    const width = 1000;
    const height = Math.round(width * bounds.aspect);
    const margin = { left: 200, right: 70, top: 30, bottom: 110 };
    svg.setAttribute('viewBox', `0 0 ${width + margin.left + margin.right} ${height + margin.top + margin.bottom}`);
    const xScale = width / (bounds.xHigh - bounds.xLow);
    const yScale = height / (bounds.yHigh - bounds.yLow);
    const at = {
      x: (x) => margin.left + (feet(x) - bounds.xLow) * xScale,
      y: (y) => margin.top + (bounds.yHigh - feet(y)) * yScale,
      length: (size) => feet(size) * xScale,
      right: margin.left + width,
      leftEdge: margin.left,
      taken: [],
    };
    const clipId = `clip-${Math.random().toString(36).slice(2)}`;
    const clip = make('clipPath', { id: clipId }, make('defs', {}, svg));
    make('rect', { x: margin.left, y: margin.top, width, height }, clip);

    const axes = make('g', { class: 'axes' }, svg);
    make('rect', { class: 'plot', x: margin.left, y: margin.top, width, height }, axes);
    const xStep = tickStep(bounds.xHigh - bounds.xLow, 6);
    for (let value = Math.ceil(bounds.xLow / xStep) * xStep; value <= bounds.xHigh; value += xStep) {
      const x = at.x(value);
      make(
        'line',
        {
          class: 'tick',
          'data-axis': 'x',
          'data-value': value,
          x1: x,
          x2: x,
          y1: margin.top + height,
          y2: margin.top + height + 12,
        },
        axes,
      );
      label(axes, x, margin.top + height + 48, tickText(value, xStep), { 'text-anchor': 'middle' });
    }
    const yStep = tickStep(bounds.yHigh - bounds.yLow, 6 * bounds.aspect);
    for (let value = Math.ceil(bounds.yLow / yStep) * yStep; value <= bounds.yHigh; value += yStep) {
      const y = at.y(value);
      make(
        'line',
        { class: 'tick', 'data-axis': 'y', 'data-value': value, x1: margin.left - 12, x2: margin.left, y1: y, y2: y },
        axes,
      );
      label(axes, margin.left - 18, y + 11, tickText(value, yStep), { 'text-anchor': 'end' });
    }
    label(axes, margin.left + width / 2, margin.top + height + 95, names.x, {
      'text-anchor': 'middle',
      class: 'axis-name',
    });
    label(axes, 36, margin.top + height / 2, names.y, {
      'text-anchor': 'middle',
      class: 'axis-name',
      transform: `rotate(-90 36 ${margin.top + height / 2})`,
    });
    const plot = make('g', { 'clip-path': `url(#${clipId})` }, svg);
    return { plot, at };
  }

  // The field and every point drawn on it, square, and no farther out than
  // farthestDrawn field sizes from it.
  function fieldBounds(size, points) {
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

  function drawField(plot, at, field) {
    const size = feet(field.size);
    make('rect', { class: 'field', x: at.x(0), y: at.y(size), width: at.length(size), height: at.length(size) }, plot);
  }

  function drawCannon(plot, at, cannon) {
    const x = at.x(cannon.x);
    const y = at.y(cannon.y);
    make('path', { class: 'cannon', d: `M ${x - 20} ${y} L ${x} ${y - 32} L ${x + 20} ${y} Z` }, plot);
    occupy(at, x, y - 16, 20);
    label(plot, x, y - 42, 'cannon', { 'text-anchor': 'middle', class: 'note' });
    at.taken.push({ left: x - 3 * noteWidth, right: x + 3 * noteWidth, top: y - 42 - noteHeight, bottom: y - 36 });
  }

  // A mark that stays visible however small its true size: a cross for a
  // miss, a ring with a dot for a hit. A shell that flew out of sight is a
  // line towards it, cut short where the picture ends; one that flew to no
  // number at all (inf) is told in words only.
  function drawLanding(plot, at, cannon, landing, hit, number, className) {
    if (!finite(landing.x) || !finite(landing.y)) {
      return;
    }
    const [fromX, fromY] = [at.x(cannon.x), at.y(cannon.y)];
    const [x, y] = [at.x(landing.x), at.y(landing.y)];
    const beyond = Math.max(Math.abs(x - fromX), Math.abs(y - fromY)) / outOfSight;
    const [toX, toY] = beyond > 1 ? [fromX + (x - fromX) / beyond, fromY + (y - fromY) / beyond] : [x, y];
    make('line', { class: `flight ${className}`, x1: fromX, y1: fromY, x2: toX, y2: toY }, plot);
    if (beyond > 1) {
      return;
    }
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

  // ------------------------------------------------------------ Target Practice

  function describeShot(shot) {
    const outcome = shot.hit ? 'a hit' : 'a miss';
    return `shot ${shot.number} landed at ${point(shot.x, shot.y)}, ${shot.distance} ft from it, ${outcome}`;
  }

  const capitalised = (text) => text.charAt(0).toUpperCase() + text.slice(1);

  // Where a shot landed from the target, as a player aims: its compass
  // point (+y being north) and the heading in whole degrees (0 towards +x,
  // 90 towards +y).
  function direction(from, to) {
    const degrees = (Math.atan2(feet(to.y) - feet(from.y), feet(to.x) - feet(from.x)) * 180) / Math.PI;
    const turned = (degrees + 360) % 360;
    const compass = ['east', 'north-east', 'north', 'north-west', 'west', 'south-west', 'south', 'south-east'];
    return `${compass[Math.round(turned / 45) % 8]} of the target (at heading ${Math.round(turned) % 360} degrees from it)`;
  }

  function shotNews(target, shot) {
    const landed = `Shot ${shot.number} landed at ${point(shot.x, shot.y)}, ${shot.distance} ft`;
    if (shot.hit || !finite(shot.x) || !finite(shot.y) || Number(shot.distance) === 0) {
      return `${landed} from the target: ${shot.hit ? 'a hit' : 'a miss'}.`;
    }
    return `${landed} ${direction(target, shot)}: a miss.`;
  }

  function describeTarget(field) {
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

  function drawTarget(svg, field) {
    const { cannon } = field;
    const shots = field.shots.slice(-shotsDrawn);
    const { plot, at } = frame(svg, fieldBounds(feet(field.size), [field.target, cannon, ...shots]), {
      x: 'x (ft)',
      y: 'y (ft)',
    });
    drawField(plot, at, field);
    drawCannon(plot, at, cannon);
    const x = at.x(field.target.x);
    const y = at.y(field.target.y);
    const target = make(
      'g',
      { class: 'target', id: 'picture-target', 'data-x': field.target.x, 'data-y': field.target.y },
      plot,
    );
    make('circle', { class: 'radius', cx: x, cy: y, r: Math.max(at.length(field.target.hitRadius), 1) }, target);
    make('circle', { class: 'centre', cx: x, cy: y, r: 9 }, target);
    make('path', { class: 'centre', d: `M ${x - 24} ${y} H ${x + 24} M ${x} ${y - 24} V ${y + 24}` }, target);
    occupy(at, x, y, 24);
    note(plot, at, x, y, 'target', 20, 44);
    shots.forEach((shot, i) =>
      drawLanding(plot, at, cannon, shot, shot.hit, shot.number, i === shots.length - 1 ? 'latest' : ''),
    );
  }

  // ------------------------------------------------------------ Skyquell

  function describeEvent(event) {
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

  function describeAlien(field) {
    const { cannon } = field;
    return (
      `Skyquell field, seen from above, axes in feet: cannon at ${point(cannon.x, cannon.y)}, ` +
      `reveal line at y = ${field.revealLine}; ` +
      `${field.events.map(describeEvent).join('; ')}.`
    );
  }

  function drawAlien(svg, field) {
    const { cannon } = field;
    const size = feet(field.size);
    const { plot, at } = frame(svg, fieldBounds(size, [cannon, ...field.events]), { x: 'x (ft)', y: 'y (ft)' });
    drawField(plot, at, field);
    const line = at.y(field.revealLine);
    make(
      'line',
      {
        class: 'reveal-line',
        x1: at.x(-farthestDrawn * size),
        x2: at.x((farthestDrawn + 1) * size),
        y1: line,
        y2: line,
      },
      plot,
    );
    label(plot, at.x(size) - 10, line - 14, `reveal line, y = ${field.revealLine}`, {
      'text-anchor': 'end',
      class: 'note',
    });
    drawCannon(plot, at, cannon);
    // A bearing is a line from the cannon along it, past the field's edge.
    for (const radar of field.events.filter((event) => event.what === 'radar')) {
      const angle = (feet(radar.angle) * Math.PI) / 180;
      const reach = 2 * size;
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
    for (const flash of field.events.filter((event) => event.what === 'flash')) {
      make(
        'circle',
        {
          class: `flash ${flash.revealed ? 'revealed' : 'dark'}`,
          cx: at.x(flash.x),
          cy: at.y(flash.y),
          r: at.length(flash.radius),
        },
        plot,
      );
    }
    const seen = field.events.filter((event) => event.what === 'alien');
    if (seen.length > 1) {
      make('polyline', { class: 'path', points: seen.map((s) => `${at.x(s.x)},${at.y(s.y)}`).join(' ') }, plot);
    }
    field.events.forEach((event, i) => {
      if (event.what === 'flash') {
        drawLanding(plot, at, cannon, event, false, null, 'flash-shell');
      } else if (event.what === 'marshmallow') {
        drawLanding(plot, at, cannon, event, event.fed, null, i === field.events.length - 1 ? 'latest' : '');
      }
    });
    for (const alien of seen) {
      const x = at.x(alien.x);
      const y = at.y(alien.y);
      const mark = make('g', { class: 'alien', 'data-x': alien.x, 'data-y': alien.y }, plot);
      make('path', { d: `M ${x} ${y - 18} L ${x + 18} ${y} L ${x} ${y + 18} L ${x - 18} ${y} Z` }, mark);
      occupy(at, x, y, 18);
      note(plot, at, x, y, alien.turn === 0 ? 'arrived' : `turn ${alien.turn}`, 24, 10);
    }
  }

  // ------------------------------------------------------------ Gloamstalk

  const strikeName = (fight) => (fight.creature.weapon === 'gun' ? 'shot' : 'throw');

  function describeStrike(fight, strike) {
    return (
      `${strikeName(fight)} ${strike.number} landed at ${point(strike.x, strike.y)}, ` +
      `${strike.distance} ft from it, ${strike.killed ? 'a kill' : 'a miss'}`
    );
  }

  function describeFight(fight) {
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

  function drawFight(svg, fight) {
    const { creature, player } = fight;
    const strikes = fight.strikes.slice(-shotsDrawn);
    const reach = Math.max(10, ...[player, creature].flatMap((p) => [Math.abs(feet(p.x)), Math.abs(feet(p.y))]));
    const { plot, at } = frame(svg, fieldBounds(reach * 1.1, [player, creature, ...strikes]), {
      x: 'x (ft)',
      y: 'y (ft)',
    });
    const [px, py] = [at.x(player.x), at.y(player.y)];
    const you = make('g', { class: 'player', 'data-x': player.x, 'data-y': player.y }, plot);
    make('circle', { cx: px, cy: py, r: 12 }, you);
    occupy(at, px, py, 16);
    note(plot, at, px, py, 'you', 20, 30);
    const [cx, cy] = [at.x(creature.x), at.y(creature.y)];
    const mark = make('g', { class: 'creature', 'data-x': creature.x, 'data-y': creature.y }, plot);
    make('path', { d: `M ${cx} ${cy - 16} L ${cx + 18} ${cy + 16} L ${cx - 18} ${cy + 16} Z` }, mark);
    occupy(at, cx, cy, 20);
    note(plot, at, cx, cy, creature.name, 20, 40);
    strikes.forEach((strike, i) =>
      drawLanding(plot, at, player, strike, strike.killed, strike.number, i === strikes.length - 1 ? 'latest' : ''),
    );
  }

  function strikeNews(fight, strike) {
    return `${capitalised(describeStrike(fight, strike))}.`;
  }

  // ------------------------------------------------------------ Artillery Table

  function drawTable(svg, table) {
    const points = table.curve.filter(([varied, range]) => finite(varied) && finite(range));
    if (points.length === 0) {
      return;
    }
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
    const bounds = { xLow, xHigh, yLow: yLow - pad, yHigh: yHigh + pad, aspect: 0.6 };
    const unit = table.varied === 'angle' ? 'degrees' : 'mph';
    const { plot, at } = frame(svg, bounds, { x: `${table.varied} (${unit})`, y: 'range (ft)' });
    if (bounds.yLow < 0) {
      make('line', { class: 'zero', x1: at.x(xLow), x2: at.x(xHigh), y1: at.y(0), y2: at.y(0) }, plot);
    }
    make('polyline', { class: 'curve', points: points.map(([v, r]) => `${at.x(v)},${at.y(r)}`).join(' ') }, plot);
    if (points.length === 1) {
      make('circle', { class: 'curve-point', cx: at.x(points[0][0]), cy: at.y(points[0][1]), r: 9 }, plot);
    }
  }

  function describeTable(table) {
    const unit = table.varied === 'angle' ? 'degrees' : 'mph';
    const rows = table.curve;
    if (rows.length === 0) {
      return 'Artillery Table curve: no rows.';
    }
    const count = `${table.rows} row${table.rows === 1 ? '' : 's'}`;
    if (!rows.some(([varied, range]) => finite(varied) && finite(range))) {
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

  // ------------------------------------------------------------ the figure

  const kinds = {
    target: { title: 'Target Practice field', draw: drawTarget, describe: describeTarget },
    alien: { title: 'Skyquell field', draw: drawAlien, describe: describeAlien },
    creature: { title: 'Gloamstalk fight', draw: drawFight, describe: describeFight },
    table: { title: 'Artillery Table curve', draw: drawTable, describe: describeTable },
  };

  // Draws in `container`, which is hidden while there is nothing to draw.
  function attach(container) {
    const figure = document.createElement('figure');
    figure.className = 'picture';
    container.hidden = true;
    // The drawing is named by its title and the words below it follow it as
    // text, so a screen reader hears them once.
    const svg = make('svg', { role: 'img', 'aria-labelledby': 'picture-title' });
    const title = make('title', { id: 'picture-title' }, svg);
    const caption = document.createElement('figcaption');
    figure.append(svg, caption);
    container.appendChild(figure);

    let picture = null; // { kind, data }
    let field = null; // the field the program last said the next game is on
    let pending = null; // the frame that will draw it
    const waiting = [];

    function draw() {
      pending = null;
      svg.replaceChildren(title);
      if (picture) {
        const kind = kinds[picture.kind];
        title.textContent = kind.title;
        svg.setAttribute('data-picture', picture.kind);
        kind.draw(svg, picture.data);
        caption.textContent = kind.describe(picture.data);
      }
      container.hidden = !picture;
      waiting.splice(0).forEach((resolve) => resolve());
    }

    // Reports come in bursts (a pasted script): one drawing per frame.
    function later() {
      if (pending === null) {
        pending = requestAnimationFrame(draw);
      }
    }

    function show(kind, data) {
      picture = { kind, data };
      later();
    }

    const current = (kind) => (picture && picture.kind === kind ? picture.data : null);

    // Takes a report, and gives the words for a screen reader of what it
    // drew anew: where a shot landed and which way from the target, where
    // an alien was seen; null for a report that draws no event.
    function take(report) {
      switch (report.what) {
        case 'field':
          field = {
            size: report.size,
            revealLine: report.revealLine,
            cannon: { x: report.cannonX, y: report.cannonY },
          };
          break;
        case 'target':
          if (field) {
            show('target', { ...field, target: report, shots: [] });
          }
          break;
        case 'shot': {
          const practice = current('target');
          if (practice) {
            const shot = { ...report, number: practice.shots.length + 1 };
            practice.shots.push(shot);
            later();
            return shotNews(practice.target, shot);
          }
          break;
        }
        case 'creature':
          show('creature', { creature: report, player: { x: report.playerX, y: report.playerY }, strikes: [] });
          break;
        case 'strike': {
          const fight = current('creature');
          if (fight) {
            const strike = { ...report, number: fight.strikes.length + 1 };
            fight.strikes.push(strike);
            later();
            return strikeNews(fight, strike);
          }
          break;
        }
        case 'alien':
        case 'flash':
        case 'radar':
        case 'marshmallow': {
          const sky = report.what === 'alien' && report.turn === 0 ? null : current('alien');
          if (sky) {
            sky.events.push(report);
            later();
          } else if (report.what === 'alien' && field) {
            show('alien', { ...field, events: [report] });
          } else {
            break;
          }
          return `${capitalised(describeEvent(report))}.`;
        }
        case 'table':
          show('table', report);
          break;
        default:
          break;
      }
      return null;
    }

    function clear() {
      picture = null;
      field = null;
      later();
    }

    // Resolves once every report so far is drawn.
    function drawn() {
      return pending === null ? Promise.resolve() : new Promise((resolve) => waiting.push(resolve));
    }

    return { take, clear, drawn, element: figure };
  }

  return { attach };
})();
