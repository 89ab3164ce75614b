// The Artillery Table on the page: its rows as a table a screen reader can
// walk (column headers named by their units, each row's place in the whole
// table), its own text kept byte for byte. A table scrolls in a box of its
// own; one longer than `pageRows` rows shows a page of them at a time, with
// a pager. Every row is kept as text, one string a page, and the pages after
// the first `pagesInMemory` in blobs, a few pages to each, which the browser
// holds outside the page (on disk once they are large): a table of any
// length leaves the page's memory bounded. Rows come as whole pieces of
// text, many rows at a time; only the page shown is made into markup, a few
// groups a frame, and only its groups in view are laid out, so a long table
// never holds the page up and costs the page little more than the text it
// keeps.
//
//   const painter = createRowPainter();      // one for a dialogue's tables
//   const table = createTable(first, second, rule, painter, keep);
//   table.addRows(text, from, to, most, bytes);  // whole lines text[from, to), at most `most`
//                                            // rows: where it stopped (bytes(from, to): those
//                                            // lines as printed, or null)
//   table.addRow(line); table.showRows();
//   table.endRows();                         // its rows are all in, and kept
//   table.end();                             // the table is over
//   table.count(); table.summary(); table.openText();  // rows taken; what is said; rows not kept yet
//   painter.whenShown();                     // every row taken is on the page
import { element } from './dom.js';
import { columnNames, rowParts, tableSummary } from './text.js';

const pageRows = 10000;
const pagesInMemory = 10;
// The pages after those are gathered into one blob this many at a time: a
// blob costs the page a call to the browser whatever its size.
const pagesPerBlob = 16;
const encoder = new TextEncoder();

// Rows go on the page in groups of this many, a few groups a frame.
const groupRows = 500;
const frameBudget = 8; // ms of each frame spent on rows

// A row of the table as markup: its own text, its two values as cells. A
// row is blanks, digits, signs, points and the letters of inf and nan
// (rowParts), none of which markup would read as more than text. The
// program's rows are all such; any other line would be shown as it is.
function rowHtml(line, index) {
  const parts = rowParts(line);
  if (!parts) {
    const text = line.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
    return `<span role="row" aria-rowindex="${index}">${text}</span>\n`;
  }
  const [lead, first, gap, second] = parts;
  return (
    `<span role="row" aria-rowindex="${index}">${lead}<span role="cell">${first}</span>${gap}` +
    `<span role="cell">${second}</span></span>\n`
  );
}

// The heading line with each column's name as a column header, named in
// full by the unit below it ("Velocity (MPH)").
function headingRow(first, names) {
  const row = element('span');
  row.setAttribute('role', 'row');
  row.setAttribute('aria-rowindex', '1');
  let column = 0;
  for (const part of first.split(/(\s+)/)) {
    if (/^\s*$/.test(part)) {
      row.append(part);
    } else {
      const header = element('span', null, part);
      header.setAttribute('role', 'columnheader');
      header.setAttribute('aria-label', names[column] || part);
      column += 1;
      row.append(header);
    }
  }
  return row;
}

// The row "Show row" shows for what was typed, of a table of `count`
// rows (a row past the end: the last), and the page it is on, from 0.
export function rowToShow(typed, count) {
  const row = Math.min(Math.max(Math.floor(Number(typed)) || 1, 1), count);
  return { page: Math.floor((row - 1) / pageRows), row };
}

// The pager of a long table: which rows show, and the way to the others.
function makePager(table, show) {
  const pager = element('div', 'pager');
  const status = element('span', 'pager-status');
  status.setAttribute('role', 'status');
  const button = (label, to, row = () => undefined) => {
    const node = element('button', null, label);
    node.type = 'button';
    node.addEventListener('click', () => show(to(), row()));
    return node;
  };
  const pages = () => table.chunks.length + (table.openRows ? 1 : 0);
  const form = element('form', 'pager-go');
  const field = element('input');
  field.type = 'number';
  field.min = '1';
  field.inputMode = 'numeric';
  field.setAttribute('aria-label', 'Row to show');
  const go = element('button', null, 'Show row');
  go.type = 'submit';
  form.append(field, go);
  form.addEventListener('submit', (event) => {
    event.preventDefault();
    const { page, row } = rowToShow(field.value, table.count);
    show(page, row);
  });
  pager.append(
    status,
    button('First rows', () => 0),
    button('Previous rows', () => table.page - 1),
    button('Next rows', () => table.page + 1),
    // the last page, with its last row in view
    button(
      'Last rows',
      () => pages() - 1,
      () => table.count,
    ),
    form,
  );
  pager.update = () => {
    const from = table.page * pageRows + 1;
    const to = Math.min(from + pageRows - 1, table.count);
    status.textContent =
      `Rows ${from.toLocaleString('en')}–${to.toLocaleString('en')} of ` +
      `${table.count.toLocaleString('en')}${table.filling ? ' so far' : ''}`;
  };
  pager.pages = pages;
  return pager;
}

function groupNode(html) {
  const group = element('div', 'group');
  group.setAttribute('role', 'rowgroup');
  group.innerHTML = html;
  return group;
}

// A table taller or wider than its box scrolls, and a keyboard must be
// able to scroll it too.
function markScrolling(node) {
  if (node.scrollHeight > node.clientHeight || node.scrollWidth > node.clientWidth) {
    node.tabIndex = 0;
  } else {
    node.removeAttribute('tabindex');
  }
}

// Puts the rows of a dialogue's tables on the page, in order, a few groups
// a frame, and tells each pager its rows once a frame.
export function createRowPainter() {
  const groups = []; // { table, html }
  const tables = new Set();
  const waiters = [];
  let painting = null; // the frame that puts the next groups on the page
  window.addEventListener('resize', () => tables.forEach((table) => markScrolling(table.node)));

  function soon() {
    if (painting === null) {
      painting = requestAnimationFrame(paint);
    }
  }

  function updatePagers() {
    tables.forEach((table) => {
      if (table.pager && table.pagerStale) {
        table.pagerStale = false;
        table.pager.update();
      }
    });
  }

  function paint() {
    painting = null;
    updatePagers();
    const started = performance.now();
    while (groups.length && performance.now() - started < frameBudget) {
      const { table, html } = groups.shift();
      table.body.append(groupNode(html));
    }
    if (groups.length) {
      soon();
      return;
    }
    // Whether a table scrolls is known once its rows are all in.
    tables.forEach((table) => {
      if (!table.marked && !table.filling) {
        markScrolling(table.node);
        table.marked = true;
      }
    });
    waiters.splice(0).forEach((resolve) => resolve());
  }

  return {
    add: (table) => tables.add(table),
    queue(table, html) {
      groups.push({ table, html: html.join('') });
      soon();
    },
    soon,
    whenShown: () =>
      groups.length === 0 && painting === null ? Promise.resolve() : new Promise((resolve) => waiters.push(resolve)),
  };
}

function tableNode(first, second, rule, names) {
  const node = element('div', 'rows');
  node.setAttribute('role', 'table');
  node.setAttribute('aria-label', 'Artillery Table');
  const head = element('div', 'head');
  head.setAttribute('role', 'rowgroup');
  const rest = element('span', null, `${second}\n${rule}\n`);
  rest.setAttribute('aria-hidden', 'true');
  head.append(headingRow(first, names), '\n', rest);
  const body = element('div', 'body');
  body.setAttribute('role', 'presentation');
  node.append(head, body);
  return { node, head, body };
}

// A table as the program prints it: the two heading lines and the rule
// given, then its rows one at a time. `keep(text)` keeps the session's text
// in order: the heading, then each page of rows.
function newTable(first, second, rule, painter, keep) {
  const names = columnNames(first, second);
  return {
    ...tableNode(first, second, rule, names),
    names,
    painter,
    keep,
    count: 0,
    first: null,
    last: null,
    chunks: [], // the pages of rows kept: texts, then { blob, from, to } or { bytes }
    unkept: [], // those of its pages still as { bytes }, not yet in a blob
    open: [], // the rows of the page being filled, as pieces of text
    openBytes: [], // and as printed, for a blob (Uint8Arrays)
    openRows: 0,
    html: [], // rows not yet given to the painter
    page: 0,
    filling: true,
    rowsEnded: false,
    pager: null,
    pagerStale: false,
    marked: false,
  };
}

// The pages not yet in a blob go into one, each page then a part of it.
function keepPages(table) {
  if (!table.unkept.length) {
    return;
  }
  const blob = new Blob(table.unkept.flatMap((page) => page.bytes));
  let at = 0;
  for (const page of table.unkept) {
    page.blob = blob;
    page.from = at;
    at += page.bytes.reduce((size, bytes) => size + bytes.length, 0);
    page.to = at;
    delete page.bytes;
  }
  table.unkept = [];
  table.keep(blob);
}

// A page of rows kept: as text, or (past the first few) as the bytes
// printed until its blob is made; from text a blob would cost the page an
// encoding of every row.
function keepPage(table) {
  if (table.chunks.length < pagesInMemory) {
    const kept = table.open.join('');
    table.chunks.push(kept);
    table.keep(kept);
  } else {
    const page = { bytes: table.openBytes };
    table.chunks.push(page);
    table.unkept.push(page);
    if (table.unkept.length === pagesPerBlob) {
      keepPages(table);
    }
  }
  table.open = [];
  table.openBytes = [];
  table.openRows = 0;
}

// The rows of the first page, which shows as they come, as markup for the
// painter.
function paintRows(table, piece) {
  const lines = piece.split('\n');
  lines.pop();
  let index = table.count + 1;
  for (const line of lines) {
    index += 1;
    table.html.push(rowHtml(line, index));
    if (table.html.length === groupRows) {
      table.painter.queue(table, table.html);
      table.html = [];
    }
  }
}

// `piece` is `rows` whole rows, all of them on the page being filled;
// `bytes` the same as printed.
function takeRows(table, piece, rows, bytes = [piece]) {
  if (table.chunks.length === 0) {
    paintRows(table, piece);
  }
  if (table.count === 0) {
    table.first = piece.slice(0, piece.indexOf('\n'));
  }
  table.last = piece.slice(piece.lastIndexOf('\n', piece.length - 2) + 1, -1);
  table.count += rows;
  table.open.push(piece);
  if (table.chunks.length >= pagesInMemory) {
    table.openBytes.push(...bytes.map((part) => (typeof part === 'string' ? encoder.encode(part) : part)));
  }
  table.openRows += rows;
  if (table.openRows === pageRows) {
    keepPage(table);
  }
}

// The whole lines text[from, to) as rows, but no more than `most`: a
// page's worth at a time, each found by its line end alone. Gives where
// the rows taken end.
function addRows(table, text, from, to, most, bytes) {
  let at = from;
  let left = most;
  while (at < to && left > 0) {
    const room = Math.min(pageRows - table.openRows, left);
    let end = at;
    let rows = 0;
    while (rows < room && end < to) {
      end = text.indexOf('\n', end) + 1;
      rows += 1;
    }
    takeRows(table, text.slice(at, end), rows, bytes ? bytes(at, end) : undefined);
    left -= rows;
    at = end;
  }
  return at;
}

// The text of a kept page.
function pageText(kept) {
  if (typeof kept === 'string') {
    return kept;
  }
  return kept.blob ? kept.blob.slice(kept.from, kept.to).text() : new Blob(kept.bytes).text();
}

// The rows taken and not kept yet, as text.
function openText(table) {
  const decoder = new TextDecoder();
  const unkept = table.unkept.flatMap((page) => page.bytes.map((bytes) => decoder.decode(bytes, { stream: true })));
  return unkept.join('') + decoder.decode() + table.open.join('');
}

// The groups of rows of one page, from its kept text.
async function pageGroups(table, page) {
  const kept = page < table.chunks.length ? table.chunks[page] : table.open.join('');
  const lines = (await pageText(kept)).split('\n');
  lines.pop();
  const start = page * pageRows;
  const nodes = [];
  for (let from = 0; from < lines.length; from += groupRows) {
    const rows = lines.slice(from, from + groupRows).map((line, i) => rowHtml(line, start + from + i + 2));
    nodes.push(groupNode(rows.join('')));
  }
  return nodes;
}

// Brings a row of the table's box into view just below its heading, again
// each frame while the groups coming into view change their height.
function bringIntoView(table, target, tries = 10) {
  const { node, head } = table;
  const before = node.scrollTop;
  node.scrollTop += target.getBoundingClientRect().top - node.getBoundingClientRect().top - head.offsetHeight;
  if (tries > 1 && node.scrollTop !== before) {
    requestAnimationFrame(() => bringIntoView(table, target, tries - 1));
  }
}

// One page of rows in place of another, with `row` (its first when not
// given) in view.
async function showPage(table, wanted, row) {
  const page = Math.min(Math.max(wanted, 0), table.pager.pages() - 1);
  const nodes = await pageGroups(table, page);
  table.body.replaceChildren(...nodes);
  table.page = page;
  table.pager.update();
  const index = Math.max(row ? row - 1 - page * pageRows : 0, 0);
  const group = nodes[Math.floor(index / groupRows)];
  const target = group ? group.children[index % groupRows] : null;
  if (target) {
    bringIntoView(table, target);
  }
}

// The pager comes once the rows outgrow a page.
function showRows(table) {
  if (table.count > pageRows) {
    if (!table.pager) {
      table.pager = makePager(table, (wanted, row) => showPage(table, wanted, row));
      table.node.after(table.pager);
    }
    table.pagerStale = true;
    table.painter.soon();
  }
}

// The rows are all in: the last of them go to the painter and are kept.
function endRows(table) {
  if (table.rowsEnded) {
    return;
  }
  table.rowsEnded = true;
  if (table.html.length) {
    table.painter.queue(table, table.html);
    table.html = [];
  }
  showRows(table);
  if (table.openRows) {
    keepPage(table);
  }
  keepPages(table);
}

function end(table) {
  endRows(table);
  table.filling = false;
  if (table.pager) {
    table.pager.update();
  }
  table.node.setAttribute('aria-label', `Artillery Table, ${table.count.toLocaleString('en')} rows`);
  table.node.setAttribute('aria-rowcount', String(table.count + 1));
  table.painter.soon();
}

const valuesOf = (line) => line && (rowParts(line) || ['', line]).filter((_, i) => i % 2);

function summary(table) {
  const { names, count, first, last } = table;
  return tableSummary({ columns: names, rows: count, first: valuesOf(first), last: valuesOf(last) });
}

export function createTable(first, second, rule, painter, keep) {
  const table = newTable(first, second, rule, painter, keep);
  painter.add(table);
  keep(`${first}\n${second}\n${rule}\n`);
  return {
    node: table.node,
    addRows: (text, from, to, most, bytes = null) => addRows(table, text, from, to, most, bytes),
    addRow: (line) => takeRows(table, `${line}\n`, 1),
    showRows: () => showRows(table),
    endRows: () => endRows(table),
    end: () => end(table),
    count: () => table.count,
    summary: () => summary(table),
    openText: () => openText(table),
  };
}
